#pragma once
// The in-game display. Placeholder with the display's operations so the board and the game
// controller can call it; the HUD work fills in the fields and behaviour.
#include <string>

#include "core/Singleton.h"

class Text;

class UI_Ingame : public SceneSingleton<UI_Ingame> {
public:
    Text* lb_Score = nullptr;       // "COMBO", or "LEVEL" in Memory mode (written by the board)
    Text* countdownText = nullptr;  // enabled and disabled by the game controller

    void ActiveUI(bool level = false, bool score = false);
    void SetComboLabel(const std::string& text);
    void IncreaseScore(int score, bool isDrop = false);
    void UpdateHighScore(int heightScore);
    void CountDown(const std::string& text);
    void UpdateLevelScore(int score, int target);
    void UpdateLevel(int level);
    void UpdateStar(int index);
    void GainStarUI(int index);
    void ResetStarPos();
    void DisableAllStars();
    void PanelFaceIn();
    void PanelFaceOut();
};
