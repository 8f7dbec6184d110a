#pragma once
// The game's button: every press plays the button sound, gives the button a little shake and
// opens the screen named by BtnFunction, after the button's own click listeners have run. The
// sound, the shake and the screen follow a press even when the button is not interactable (its
// listeners then stay silent), so a greyed-out button still answers the finger.
//
//   auto* play = object->AddComponent<ButtonCustom>();
//   play->BtnFunction = UIID::Shop;            // opens the shop on every press
//   play->onClick.Add([] { ... });             // runs first
#include "core/Enums.h"
#include "engine/Button.h"
#include "engine/Tween.h"

class ButtonCustom : public Button {
public:
    UIID BtnFunction = UIID::None;

    void OnPointerClick() override;
    // The press shake: 0.1 s of rotation jolts that fade out. It runs on the real clock, so a
    // button of the pause screen still shakes while the game's time stands still.
    void ClickAnimation();

private:
    TweenPtr m_Shake;
};
