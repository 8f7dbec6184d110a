#pragma once
// An on/off switch. A click flips it when it is interactable and raises onValueChanged with the
// new state. It draws a pill track with a sliding knob (switch drawSwitch off when children give
// it its look); `graphic`, when set, is shown only while it is on.
//
// Toggles that share a ToggleGroup behave like tabs: turning one on turns the others off, and
// unless the group allows it, the one that is on cannot be switched off by a click.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/UIEventSystem.h"

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    // The members that are on (the loaded scenes' toggles whose group is this one).
    std::vector<Toggle*> ActiveToggles() const;
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    GameObject* graphic = nullptr;
    ToggleGroup* group = nullptr;
    bool drawSwitch = true;
    Color onColor = Color::FromHex(0x4CD964);
    Color offColor = Color::FromHex(0xC9CED6);
    Color knobColor{1, 1, 1, 1};

    bool isOn() const { return m_IsOn; }
    // Raises onValueChanged only when the state changes.
    void SetIsOn(bool value);
    // Shows a stored state without telling the listeners.
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick() override;
    void OnEnable() override;
    void Update() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    void ApplyGraphic();
    void Set(bool value, bool notify);
    bool m_IsOn = true;
    float m_Knob = 1;  // 0 off .. 1 on, eased towards the state
};
