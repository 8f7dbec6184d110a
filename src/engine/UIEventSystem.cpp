/*
 * Finds the graphic under each new touch and follows that finger until it lifts. The first enabled
 * widget creates the service, whose constructor hooks ProcessTouches into the input phase. A press
 * adds a Pointer that binds the finger to one Selectable; later phases look it up by finger id,
 * and a long drag may rebind it to an ancestor. Handlers can disable widgets, which removes
 * pointers through Forget, so entries are added or erased before callbacks run and looked up again
 * after them.
 */
#include "engine/UIEventSystem.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/World.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// While pressed, the layout scale is put back for the test and then restored. Otherwise a centred
// widget 100 wide, shrunk to 90, would lose a finger 47 from its middle, grow back, catch it again
// and flicker.
bool Selectable::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Transform& t = transform();
    if (!m_PressLook) return RectLayout::ContainsCanvasPoint(t, canvasPoint);
    Vector3 pressed = t.localScale;
    t.localScale = m_ScaleBeforePress;
    bool inside = RectLayout::ContainsCanvasPoint(t, canvasPoint);
    t.localScale = pressed;
    return inside;
}

// Repeated calls with the same state stop here, so the saved scale is never overwritten by an
// already shrunk one. With pressedScale 1 the flag is not set either, and isPressed() stays false.
void Selectable::SetPressLook(bool on) {
    if (on == m_PressLook || pressedScale == 1) return;
    Transform& t = transform();
    if (on) {
        m_ScaleBeforePress = t.localScale;
        t.localScale = t.localScale * pressedScale;
    } else {
        t.localScale = m_ScaleBeforePress;
    }
    m_PressLook = on;
}

void Selectable::OnPointerDown(Vector2) { SetPressLook(IsInteractable()); }
void Selectable::OnDrag(Vector2) {}
// Runs for each move or stationary touch, so sliding off drops the look, sliding back restores it,
// and a widget disabled mid-press loses it.
void Selectable::OnPointerInside(bool inside) { SetPressLook(inside && IsInteractable()); }
void Selectable::OnPointerUp(Vector2, bool) { SetPressLook(false); }

void Selectable::OnEnable() {
    if (World* world = World::CurrentOrNull()) UIEventSystem::Ensure(*world);
}

// The scale is restored before the widget goes quiet, and its pointers are dropped because they
// hold a raw Selectable pointer.
void Selectable::OnDisable() {
    SetPressLook(false);
    if (World* world = World::CurrentOrNull())
        if (auto* events = world->ServiceIfAny<UIEventSystem>()) events->Forget(this);
}

UIEventSystem::UIEventSystem(World& world) : m_World(world) {
    world.AddPhaseHook(FramePhase::Input, [this](float) { ProcessTouches(); });
}

UIEventSystem& UIEventSystem::Ensure(World& world) { return world.Service<UIEventSystem>(); }

Vector2 UIEventSystem::ScreenToCanvas(Vector2 screenPoint) const {
    return CanvasScaler::ScreenToCanvas(screenPoint, m_World.screenSize);
}

std::vector<Graphic*> UIEventSystem::UIGraphicsInDrawOrder(const World& world, bool includeInactive) {
    std::vector<Graphic*> all = world.FindAll<Graphic>(includeInactive);
    std::erase_if(all, [](Graphic* g) { return !g->gameObject()->transform.isRect; });
    return all;
}

namespace {
// Starts at the parent, so a clipping widget does not clip itself. The point must lie inside every
// active clipping ancestor, since nested views each cut the visible area.
bool InsideClippingAncestors(const GameObject* object, Vector2 canvasPoint) {
    for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        for (auto& c : o->Components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled() && s->ClipsChildren())
                if (!RectLayout::ContainsCanvasPoint(o->transform, canvasPoint)) return false;
    return true;
}
}  // namespace

// Walks the draw order backwards, so the first graphic to pass every test is the one drawn on top.
Graphic* UIEventSystem::RaycastTop(Vector2 canvasPoint) const {
    std::vector<Graphic*> graphics = UIGraphicsInDrawOrder(m_World);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (!CanvasGroup::GroupsBlockRaycasts(g->gameObject())) continue;
        if (!InsideClippingAncestors(g->gameObject(), canvasPoint)) continue;
        bool inside = false;
        if (auto* s = dynamic_cast<Selectable*>(g))
            inside = s->ContainsCanvasPoint(canvasPoint);
        else
            inside = RectLayout::ContainsCanvasPoint(g->transform(), canvasPoint);
        if (inside) return g;
    }
    return nullptr;
}

namespace {
// Inactive widgets are passed over and the search goes on upwards. A widget that is merely not
// interactable still takes the touch, which is how a click can reach it.
Selectable* SelectableFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}
}  // namespace

int UIEventSystem::FindPointer(int fingerId) const {
    for (size_t i = 0; i < m_Pointers.size(); ++i)
        if (m_Pointers[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

bool UIEventSystem::IsHeld(const Selectable* widget) const {
    return std::any_of(m_Pointers.begin(), m_Pointers.end(), [widget](const Pointer& p) { return p.target == widget; });
}

void UIEventSystem::Forget(const Selectable* widget) {
    std::erase_if(m_Pointers, [widget](const Pointer& p) { return p.target == widget; });
}

void UIEventSystem::ProcessTouches() {
    std::vector<Touch> touches = m_World.allTouches;  // handlers may change the world
    for (const Touch& touch : touches) {
        Vector2 point = ScreenToCanvas(touch.position);
        int index = FindPointer(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began: {
                if (index >= 0) {  // a lift we never saw: let the old press go without a click
                    Selectable* old = m_Pointers[index].target;
                    // Erased before the callback, so the widget no longer counts as held and the
                    // index is not used after a handler may have changed the list.
                    m_Pointers.erase(m_Pointers.begin() + index);
                    old->OnPointerUp(point, false);
                }
                Graphic* hit = RaycastTop(point);
                if (!hit) break;
                // Consumed even when no Selectable is found, so a plain panel that is a raycast
                // target still keeps the touch from the game.
                m_World.ConsumeTouch(touch.fingerId);
                if (Selectable* target = SelectableFor(hit->gameObject())) {
                    m_Pointers.push_back({touch.fingerId, target, point});
                    target->OnPointerDown(point);
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                if (index < 0) break;
                Selectable* target = m_Pointers[index].target;
                // Distance is taken from the press point, not the last position: a press at (100,
                // 100) moved to (100, 130) is 30 units, past the 24. If no ancestor handles drags,
                // the widget simply keeps the finger.
                if (!target->HandlesDrag() && (point - m_Pointers[index].pressPoint).Length() > kDragThreshold &&
                    HandOverDrag(index, point))
                    break;
                target->OnPointerInside(target->ContainsCanvasPoint(point));
                // OnPointerInside may have disabled the widget and so dropped the pointer; the
                // second lookup keeps a drag from reaching it then.
                if (touch.phase == TouchPhase::Moved && FindPointer(touch.fingerId) >= 0) target->OnDrag(point);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (index < 0) break;
                Selectable* target = m_Pointers[index].target;
                m_Pointers.erase(m_Pointers.begin() + index);
                // A canceled touch never counts as inside, so it releases without a click.
                bool inside = touch.phase == TouchPhase::Ended && target->ContainsCanvasPoint(point);
                target->OnPointerUp(point, inside);
                // The click comes after the release, so its handler sees the widget back at its
                // normal scale.
                if (inside) target->OnPointerClick();
                break;
            }
        }
    }
}

bool UIEventSystem::HandOverDrag(int index, Vector2 point) {
    Pointer& pointer = m_Pointers[index];
    GameObject* from = pointer.target->gameObject();
    Selectable* dragger = nullptr;
    for (GameObject* o = from ? from->parent() : nullptr; o && !dragger; o = o->parent())
        for (auto& c : o->Components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled() && s->HandlesDrag()) {
                dragger = s;
                break;
            }
    if (!dragger) return false;
    // Copied out first, because the callbacks below may change m_Pointers and leave the reference
    // dangling.
    Selectable* released = pointer.target;
    Vector2 pressPoint = pointer.pressPoint;
    pointer.target = dragger;
    released->OnPointerUp(point, false);  // the press becomes a drag: no click
    // The new widget is pressed where the finger first landed and then dragged to where it is now,
    // so the distance already covered is not lost.
    dragger->OnPointerDown(pressPoint);
    dragger->OnDrag(point);
    return true;
}
