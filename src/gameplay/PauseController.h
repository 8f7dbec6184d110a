#pragma once
// The pause screen of a game: Continue (the button's own screen id takes the player back to the
// game), Restart, Give up (asks first) and Settings (the in-game settings panel, laid on top).
// While it is shown the game's time stands still (a GameTimeFreeze on its panel).
#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class Text;

class PauseController : public Component {
public:
    Button* btn_Continue = nullptr;
    Button* btn_Restart = nullptr;
    Button* btn_Giveup = nullptr;
    Button* btn_Settings = nullptr;
    GameObject* m_SettingsObj = nullptr;
    Event<bool> evt_ConfirmExit;
    class Text* txt_Playing = nullptr;  // what stands paused: "LEVEL 3", or the mode's name

    // Binds the buttons as soon as the screen first shows (it starts hidden).
    void Awake() override;
    void OnEnable() override;
    void OnClick_Continue();
    void OnClick_Restart();
    void OnClick_Giveup();
    void OnClick_Settings();
    void Confirm(bool p_YesOrNo);
    void ExitGame();
};
