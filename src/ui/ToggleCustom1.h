#pragma once
// A two-look switch made of a button: each press flips isOn, tells onClick and shows the on or the
// off look. SetOnOff only records a state; the looks follow at the next UpdateState.
#include "engine/Component.h"
#include "engine/Event.h"

class Button;

class ToggleCustom1 : public Component {
public:
    Button* btn = nullptr;  // found on the same object when it starts
    GameObject* btnOn = nullptr;
    GameObject* btnOff = nullptr;
    bool isOn = true;
    Event<bool> onClick;

    void Start() override;
    void OnClick();
    void UpdateState();
    void SetOnOff(bool p_Value);
};
