#pragma once
// The in-game display: score panel with its label and best score, the start countdown text, the
// Level panel (current and next level, a progress slider with three star markers) and the end
// panel that slides in when a game is over. It shows what the board and the game controller tell
// it; the only thing it starts itself is a new start countdown when the end panel leaves.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CanvasGroup;
class FeedbackPlayer;
class GridManager;
class Image;
class ParticleSystem;
class Slider;
class Text;

// Counts a number on the end panel up from 0.
class NumberIncreasePerSecond : public Component {
public:
    float increaseRate = 1;
    float currentNumber = 0;
    float maxNumber = 0;
    class Text* m_Value = nullptr;

    void IncreaseNumber(int value);
    void UpdateNumber();
};

class UI_Ingame : public SceneSingleton<UI_Ingame> {
public:
    GameObject* obj_ScoreParent = nullptr;
    GameObject* obj_Score = nullptr;
    class Text* lb_Score = nullptr;  // "COMBO", or "LEVEL" in Memory mode (written by the board)
    class Text* m_Score = nullptr;
    GameObject* obj_HighScore = nullptr;
    class Text* m_HighScore = nullptr;
    CanvasGroup* m_EndCanvasGroup = nullptr;
    GameObject* m_EndRectTransform = nullptr;  // the moving part of the end panel (its layout rect)
    std::vector<GameObject*> m_EndItems;       // each carries a NumberIncreasePerSecond
    ParticleSystem* m_EndParticle = nullptr;
    GridManager* m_GridManager = nullptr;
    FeedbackPlayer* fb_ComboIncrease = nullptr;
    FeedbackPlayer* fb_ComboDrop = nullptr;
    class Text* countdownText = nullptr;  // enabled and disabled by the game controller
    FeedbackPlayer* fb_Countdown = nullptr;
    std::vector<GameObject*> lst_Stars;  // the three markers; each carries a FeedbackPlayer
    GameObject* obj_LevelUI = nullptr;
    class Text* m_TargetLevel = nullptr;
    class Text* m_CurrentLevel = nullptr;
    Slider* m_LevelSlider = nullptr;
    float p_SliderWidth = 0;
    Vector3 p_defaultStarPos;
    WaitSeconds wait_ChangeText{0.2f};

    // How the game just ended, read by PanelFaceIn; set by whoever opens the end panel.
    GameState m_EndState = GameState::None;

    void ActiveUI(bool level = false, bool score = false);
    void SetComboLabel(const std::string& text);
    void IncreaseScore(int score, bool isDrop = false);
    Routine C_SetScoreText(std::string score);
    Routine C_IncreaseScore();
    void UpdateHighScore(int heightScore);
    void CountDown(const std::string& text);
    void UpdateLevelScore(int score, int target);
    void UpdateLevel(int level);
    void UpdateStar(int index);
    void GainStarUI(int index);
    void ResetStarPos();
    void DisableAllStars();
    static void SetStarEarned(GameObject* marker, bool earned);
    void PanelFaceIn();
    Routine EndItemAnimation();
    void PanelFaceOut();

    // The slider fraction for a score; an unusable third threshold (not above 0) shows an empty bar.
    static float SliderFraction(int score, int target);

protected:
    void OnSingletonAwake() override;
};
