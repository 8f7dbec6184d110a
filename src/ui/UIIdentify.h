#pragma once
// One screen or popup of the game: the panel shown and hidden under its screen id, with an
// optional backdrop and touch blocker that follow it. A popup closes through its close controls.
#include "core/Enums.h"
#include "engine/Component.h"

class Button;
class ButtonCustom;

class UIIdentify : public Component {
public:
    UIID id = UIID::None;
    GameObject* panel = nullptr;
    GameObject* bg = nullptr;           // a backdrop shown and hidden with the panel
    GameObject* obj_disable = nullptr;  // a blocker; stays up while the result screen is current
    bool isPopup = false;
    ButtonCustom* btnClose = nullptr;
    Button* panelClose = nullptr;
    // A close control that closes the popup its own way (a fade, then home): the back key presses
    // it like a finger would, and it is not bound to hide the popup at once.
    Button* btnExit = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    bool IsShown() const;
    // A popup the player can close (the back key uses the same controls a finger would).
    bool HasCloseControl() const { return btnClose || panelClose || btnExit; }

private:
    // A panel usually carries its own UIIdentify, so it may be shown before it ever started:
    // the close controls are bound on whichever comes first.
    void BindCloseControls();
    bool m_CloseBound = false;
};
