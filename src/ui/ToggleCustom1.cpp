/*
 * Shows the built state at start, then lets the button on the same object drive OnClick.
 */
#include "ui/ToggleCustom1.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

void ToggleCustom1::Start() {
    UpdateState();
    btn = GetComponent<Button>();
    if (btn) btn->onClick.Add([this] { OnClick(); });
}

void ToggleCustom1::OnClick() {
    isOn = !isOn;
    // Listeners run before the looks update, so one that calls SetOnOff here decides which look
    // appears.
    onClick.Invoke(isOn);
    UpdateState();
}

void ToggleCustom1::UpdateState() {
    if (btnOn) btnOn->SetActive(isOn);
    if (btnOff) btnOff->SetActive(!isOn);
}

void ToggleCustom1::SetOnOff(bool p_Value) { isOn = p_Value; }
