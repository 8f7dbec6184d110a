#include "ui/UIManager.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>

#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UIEventSystem.h"
#include "engine/World.h"
#include "ui/ButtonCustom.h"
#include "ui/ConfirmController.h"
#include "ui/RewardPresenter.h"
#include "ui/UIIdentify.h"

namespace {
bool InGameScene() { return World::Current().activeSceneName() == GlobalVariable::g_Game_Scene; }
}  // namespace

void UIManager::OnSingletonAwake() {
    m_SceneListener = World::Current().sceneLoaded.Add([this](Scene*) { OnSceneArrived(); });
    m_FocusListener = World::Current().applicationPause.Add([this](bool away) {
        if (away) PauseAGameInPlay();
    });
    m_ExitAnswer.Add([](bool quit) {
        if (quit) World::Current().RequestQuit();
    });
}

void UIManager::OnDestroy() {
    if (World* world = World::CurrentOrNull(); world && Exists() && Instance() == this) {
        world->sceneLoaded.Remove(m_SceneListener);
        world->applicationPause.Remove(m_FocusListener);
    }
    AppSingleton<UIManager>::OnDestroy();
}

void UIManager::Start() {
    // Placed in a scene, the manager has met that scene on its arrival already.
    if (Instance() == this && !m_Arrived) OnSceneArrived();
}

void UIManager::OnSceneArrived() {
    m_Arrived = true;
    UpdateListPanel();
    // The shared dialogs outlive the scene that opened them; what they were asking is gone.
    for (UIIdentify* panel : *listPanel)
        if (panel->isPopup && panel->gameObject()->scene() == &World::Current().persistentScene()) panel->Hide();
    if (InGameScene()) {
        // Arriving in a game makes play possible: the board refuses touches while home is current.
        ShowUI(UIID::GamePlay);
        return;
    }
    ShowUI(UIID::Home);
    OpenStartScreen();
}

void UIManager::OpenStartScreen() {
    auto* request = World::Current().ServiceIfAny<StartScreenRequest>();
    if (!request || request->screen == UIID::None) return;
    if (World::Current().activeSceneName() != GlobalVariable::g_Scene_Home) return;
    UIID screen = request->screen;
    request->screen = UIID::None;
    if (!FindPanel(screen)) {
        Log::Error("The " + ToString(screen) + " screen is not part of this version of the game");
        World::Current().RequestQuit(2);
        return;
    }
    ShowUI(screen);
}

void UIManager::UpdateListPanel() { listPanel = World::Current().FindAll<UIIdentify>(true); }

void UIManager::Forget(UIIdentify* panel) {
    if (listPanel) std::erase(*listPanel, panel);
}

UIIdentify* UIManager::FirstPanel(UIID id, bool popupOnly) {
    if (!listPanel) UpdateListPanel();
    for (UIIdentify* panel : *listPanel)
        if (panel->id == id && (!popupOnly || panel->isPopup)) return panel;
    return nullptr;
}

UIIdentify* UIManager::FindPanel(UIID id) { return FirstPanel(id, false); }

namespace {
void BringToFront(UIIdentify* panel) {
    if (GameObject* shown = panel->panel ? panel->panel : panel->gameObject()) shown->SetAsLastSibling();
}
}  // namespace

void UIManager::ShowUI(UIID p_ID) {
    if (!listPanel) UpdateListPanel();
    if (UIIdentify* popup = FirstPanel(p_ID, true)) {
        BringToFront(popup);
        popup->Show();
        return;
    }
    if (p_ID == UIID::GamePlay) return;  // the playing screen never opens as a full screen
    if (InGameScene()) return;           // inside a game only popups open
    if (p_ID == UIID::None) return;
    std::vector<UIIdentify*> panels = *listPanel;  // Show and Hide may start panels that gather again
    for (UIIdentify* panel : panels)
        if (panel->id == p_ID)
            panel->Show();
        else
            panel->Hide();
}

void UIManager::SetPopupInfo(const std::string& p_Title, const std::string& p_Content, bool p_IsOK, Event<bool>* p_Evt) {
    UIIdentify* dialog = FirstPanel(UIID::PopupConfirm, false);
    if (!dialog) return;
    BringToFront(dialog);
    dialog->Show();
    if (auto* confirm = dialog->gameObject()->GetComponent<ConfirmController>())
        confirm->SetPopupInfo(p_Title, p_Content, p_IsOK, p_Evt);
}

RewardPresenter* UIManager::OpenRewardPopup() {
    UIIdentify* popup = FirstPanel(UIID::Reward, false);
    if (!popup) return nullptr;
    BringToFront(popup);
    popup->Show();
    return popup->gameObject()->GetComponent<RewardPresenter>();
}

void UIManager::SetRewardInfo(const std::vector<ItemReward>& p_Rewards) {
    if (RewardPresenter* rewards = OpenRewardPopup()) rewards->SetDataReward(p_Rewards);
}

void UIManager::SetRewardInfo(const ItemReward& p_Reward) {
    if (RewardPresenter* rewards = OpenRewardPopup()) rewards->SetDataReward(p_Reward);
}

// ---- the back key ------------------------------------------------------------------------------

void UIManager::PauseAGameInPlay() {
    // A player who leaves the window mid-game comes back to the pause screen, not to a lost game.
    if (InGameScene() && !TopPopup()) ShowUI(UIID::Pause);
}

void UIManager::Update() {
    if (Instance() != this) return;
    if (Input::KeyDown(SDLK_ESCAPE) || Input::KeyDown(SDLK_AC_BACK)) OnBackKey();
}

UIIdentify* UIManager::TopPopup() {
    if (!listPanel) UpdateListPanel();
    std::vector<UIIdentify*> shown;
    for (UIIdentify* panel : *listPanel)
        if (panel->isPopup && panel->id != UIID::GamePlay && panel->IsShown()) shown.push_back(panel);
    if (shown.empty()) return nullptr;
    // The popup of the last-drawn graphic is the one on top.
    std::vector<Graphic*> graphics = UIEventSystem::UIGraphicsInDrawOrder(World::Current());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        for (UIIdentify* panel : shown)
            for (GameObject* o = (*it)->gameObject(); o; o = o->parent())
                if (o == panel->panel) return panel;
    return shown.back();
}

void UIManager::ClosePopupByBackKey(UIIdentify* popup) {
    if (auto* confirm = popup->gameObject()->GetComponent<ConfirmController>()) {
        confirm->Dismiss();
    } else if (popup->btnExit) {
        popup->btnExit->OnPointerClick();
    } else if (popup->btnClose) {
        popup->btnClose->OnPointerClick();
    } else if (popup->panelClose) {
        popup->panelClose->OnPointerClick();
    }
    // A popup without a close control waits for its own buttons (a reward to claim).
}

UIIdentify* UIManager::ShownScreenWithAWayBack() {
    if (!listPanel) UpdateListPanel();
    for (UIIdentify* panel : *listPanel)
        if (!panel->isPopup && panel->btnExit && panel->IsShown()) return panel;
    return nullptr;
}

void UIManager::OnBackKey() {
    if (UIIdentify* top = TopPopup()) {
        ClosePopupByBackKey(top);
        return;
    }
    if (InGameScene()) {
        ShowUI(UIID::Pause);
        return;
    }
    if (UIIdentify* screen = ShownScreenWithAWayBack()) {
        screen->btnExit->OnPointerClick();  // back to home as its own back button goes
        return;
    }
    if (FirstPanel(UIID::PopupConfirm, false) && World::Current().activeSceneName() == GlobalVariable::g_Scene_Home) {
        SetPopupInfo("Confirm", "Do you want to exit", false, &m_ExitAnswer);
        return;
    }
    World::Current().RequestQuit();  // the boot screen and tools have nothing to go back to
}
