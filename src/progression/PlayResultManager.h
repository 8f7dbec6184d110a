#pragma once
// The result screen of a Level game: the win or the lose face, the level number, this game's
// stars, the level's rewards as entries with the control that claims them, the score and the
// best; and the ways on: the next level, a replay, home.
#include <functional>
#include <optional>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class FeedbackPlayer;
class PlaySession;
class Text;
class UI_UnlockReward;

class PlayResultManager : public Component {
public:
    GameObject* obj_Win = nullptr;
    GameObject* obj_Lose = nullptr;
    class Text* txt_Level = nullptr;  // may be absent
    class Text* txt_Score = nullptr;
    class Text* txt_HighScore = nullptr;
    Button* btn_Home = nullptr;
    Button* btn_Reset = nullptr;
    Button* btn_Next = nullptr;
    std::vector<GameObject*> stars;
    GameObject* itemReward_Parent = nullptr;
    FeedbackPlayer* m_ResultFeel = nullptr;
    // The in-game display's end panel entrance (its PanelFaceIn), played as the screen opens.
    std::function<void()> m_UIIngame;
    std::optional<std::vector<ItemReward>> listItemReward;  // none after a loss
    Event<> evt_Continue;
    Event<> evt_NextLevel;

    // Set up by the scene: the claim control (hidden once used, so a result credits once), the fragment popup the screen manager holds, the
    // game controller, and how a screen is shown.
    Button* btn_Claim = nullptr;
    GameObject* obj_Claimed = nullptr;  // what shows in its place once the rewards are claimed
    UI_UnlockReward* m_UnlockReward = nullptr;
    PlaySession* m_Game = nullptr;
    std::function<void(UIID)> m_ShowUI;

    void OpenResult(bool isWin = false);
    void SetInfo(int p_Level, int p_Star, std::optional<std::vector<ItemReward>> p_ItemRewards);
    void UpdateScore(int score, int highScore);
    void GainSkinFragment();
    void SetOneItem(const ItemReward& p_RewardItem);
    void OnClick_NextLevel();
    void OnClick_BackToMain();
    void OnClick_Reset();
    // Credits the listed rewards; every call credits the whole list again.
    void OnClick_Claim();
    void OnClick_Continue();
    void OnClick_WatchAds();
    void ShowUI(UIID id);

    void Awake() override;
    void OnEnable() override;

private:
    void ClearItems();
    // The screen has one way out: once a button leaves (the scene is changing), the others and a
    // second press of the same one do nothing, so a quick double tap never skips a level.
    bool Leave();

    bool m_Leaving = false;
    int m_Level = 0;  // the level whose result is shown
};
