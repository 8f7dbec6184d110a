/*
 * Runs on/off switches and the exclusive choice within a group. Clicks and both setters end in
 * Set, which updates the state, the shown graphic, the group's other members and the listeners;
 * Update then eases the knob towards the state and Draw paints it where it stands. A group stores
 * no member list but searches the world's toggles on each call.
 */
#include "engine/Toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"
#include "engine/World.h"

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    if (World* world = World::CurrentOrNull())
        for (Toggle* t : world->FindAll<Toggle>(true))
            if (t->group == this && t->isOn()) on.push_back(t);
    return on;
}

void Toggle::Set(bool value, bool notify) {
    if (value == m_IsOn) return;
    // A group that is missing or not active imposes nothing: its toggles then switch
    // independently.
    bool grouped = group && group->isActiveAndEnabled();
    if (grouped && !value && !group->allowSwitchOff) {
        auto on = group->ActiveToggles();
        // This toggle still counts as on here, so a count of 1 means it is the last. The refusal
        // holds for calls from code as well as clicks.
        if (on.size() <= 1) return;  // a tab row always keeps one tab open
    }
    // Stored before any listener runs, so the others' listeners already see this toggle on. They
    // hear false before this one's listeners hear true.
    m_IsOn = value;
    ApplyGraphic();
    if (grouped && value)
        for (Toggle* other : group->ActiveToggles())
            if (other != this) {
                other->m_IsOn = false;
                other->ApplyGraphic();
                if (notify) other->onValueChanged.Invoke(false);
            }
    if (notify) onValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::ApplyGraphic() {
    if (graphic) graphic->SetActive(m_IsOn);
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    m_Knob = m_IsOn ? 1.f : 0.f;  // no slide when a screen opens
    ApplyGraphic();
}

void Toggle::Update() {
    // The knob glides over about a tenth of a second, also in a paused game's menus.
    float target = m_IsOn ? 1.f : 0.f;
    float step = Time::unscaledDeltaTime() * 10;
    // The clamp stops the knob on the target: from 0.95 with a step of 0.17 it lands on 1, not
    // 1.12.
    m_Knob = m_Knob < target ? std::min(target, m_Knob + step) : std::max(target, m_Knob - step);
}

void Toggle::Draw(Painter& painter, const DrawContext& context) {
    if (!drawSwitch) return;
    Rect r = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    if (r.w <= 0 || r.h <= 0) return;
    float a = context.alpha * (IsInteractable() ? 1.f : 0.55f);
    float radius = r.h * 0.5f;
    Color track = Lerp(offColor, onColor, m_Knob);
    track.a *= a;
    Image::DrawShadow(painter, r, radius, r.h * 0.06f, Color{0, 0, 0, 0.15f * a});
    painter.FillRoundedRect(r, radius, track);
    float knobR = radius * 0.8f;
    // The knob's centre travels between the centres of the rounded ends: a track 100 wide and 40
    // high at x 0 gives 20 to 80, and 50 at half way.
    float left = r.x + radius, right = r.x + r.w - radius;
    Vector2 c{Lerp(left, right, m_Knob), r.y + radius};
    painter.FillCircle({c.x, c.y + knobR * 0.12f}, knobR, Color{0, 0, 0, 0.18f * a});
    Color knob = knobColor;
    knob.a *= a;
    painter.FillCircle(c, knobR, knob);
}
