#pragma once
// Opens the game's screens by id. A full screen replaces every other panel (outside the game
// scene only); a popup is laid over the rest and drawn on top. It also opens the shared dialogs:
// the confirmation dialog and the reward popup. The id of the panel shown last is kept in
// GlobalVariable::g_CurrentUI.
//
// The manager lives for the whole run. Each loaded scene's panels are gathered again when the
// scene arrives; then home (outside the game scene) or the playing screen (inside it) is shown.
// It also answers the back key (Esc): the topmost popup closes as its close control would, a
// game opens its pause screen, and the home screen asks before the game quits. A game in play
// also pauses when the window loses focus.
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "core/Singleton.h"
#include "engine/Event.h"

class RewardPresenter;
class UIIdentify;
class UI_UnlockReward;
class World;

// A screen to open on the home screen once the game has started (the --screen option).
struct StartScreenRequest {
    explicit StartScreenRequest(World&) {}
    UIID screen = UIID::None;
};

class UIManager : public AppSingleton<UIManager> {
public:
    std::optional<std::vector<UIIdentify*>> listPanel;  // absent until gathered
    ::UI_UnlockReward* UI_UnlockReward = nullptr;        // the skin-fragment popup of the result flow

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowUI(UIID p_ID);
    void UpdateListPanel();
    // Opens the confirmation dialog; p_Evt (may be absent) hears the answer.
    void SetPopupInfo(const std::string& p_Title, const std::string& p_Content, bool p_IsOK, Event<bool>* p_Evt);
    void SetRewardInfo(const std::vector<ItemReward>& p_Rewards);
    void SetRewardInfo(const ItemReward& p_Reward);

    // The first gathered panel with this id, or none.
    UIIdentify* FindPanel(UIID id);
    // The popup drawn on top of all shown ones (the playing screen's own panel never counts).
    UIIdentify* TopPopup();
    // The back key: closes the top popup, pauses a game, leaves a screen that has a way back (the
    // shop), or asks whether to quit.
    void OnBackKey();
    // The window lost the player's attention: a game in play opens its pause screen.
    void PauseAGameInPlay();
    // A panel going away is dropped from the gathered list.
    void Forget(UIIdentify* panel);

protected:
    void OnSingletonAwake() override;

private:
    void OnSceneArrived();
    void OpenStartScreen();
    void ClosePopupByBackKey(UIIdentify* popup);
    UIIdentify* ShownScreenWithAWayBack();
    UIIdentify* FirstPanel(UIID id, bool popupOnly);
    RewardPresenter* OpenRewardPopup();  // the reward popup shown on top, or none
    ListenerHandle m_SceneListener = 0;
    ListenerHandle m_FocusListener = 0;
    bool m_Arrived = false;
    Event<bool> m_ExitAnswer;  // the home screen's "quit?" dialog answers here
};
