/*
 * Makes a touch in two steps: TouchAt injects a Began touch and remembers its point, and a later
 * Lift injects the Ended touch there. A caller starts its frame with Lift and does nothing more
 * when that returns true. Press and Reachable both aim at the centre of the button's rectangle.
 */
#include "gameplay/AutoFinger.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"

namespace {
Vector2 CanvasCentre(const Button* button) {
    Rect r = RectLayout::ComputeRect(button->transform());
    return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

bool AutoFinger::Lift() {
    if (!m_Down) return false;
    World::Current().InjectTouches({Touch{m_Id, TouchPhase::Ended, m_At}});
    m_Down = false;
    return true;
}

void AutoFinger::TouchAt(Vector2 screenPoint) {
    m_At = screenPoint;
    World::Current().InjectTouches({Touch{m_Id, TouchPhase::Began, m_At}});
    m_Down = true;
}

void AutoFinger::Press(const Button* button) {
    TouchAt(CanvasScaler::CanvasToScreen(CanvasCentre(button), World::Current().screenSize));
}

bool AutoFinger::PressAfterReading(const std::function<Button*()>& pick, float readDelay) {
    if (!pick()) {
        m_Wait = -1;
        return false;
    }
    if (m_Wait < 0) {
        m_Wait = readDelay;
        return false;
    }
    m_Wait -= Time::deltaTime();
    // With a delay of 1.2 and frames of 0.5 seconds, the first call only sets the wait, the next
    // two leave 0.7 and 0.2, and the fourth presses.
    if (m_Wait > 0) return false;
    m_Wait = -1;
    Button* button = pick();
    if (!button) return false;
    Press(button);
    return true;
}

bool AutoFinger::Reachable(const Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    const auto* ui = World::Current().ServiceIfAny<UIEventSystem>();
    if (!ui) return false;
    Graphic* top = ui->RaycastTop(CanvasCentre(button));
    // The topmost graphic may belong to a child of the button, so its parents are searched too.
    for (const GameObject* o = top ? top->gameObject() : nullptr; o; o = o->parent())
        if (o == button->gameObject()) return true;
    return false;
}
