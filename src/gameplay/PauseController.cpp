/*
 * Drives the pause screen: button clicks restart the game, open the settings or ask for
 * confirmation before leaving for the home scene. The popup's answer comes back through
 * evt_ConfirmExit to Confirm, and only a yes reaches ExitGame.
 */
#include "gameplay/PauseController.h"

#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "gameplay/GameManager.h"
#include "services/ZorvelSceneManager.h"
#include "ui/UIManager.h"

void PauseController::Awake() {
    if (btn_Continue) btn_Continue->onClick.Add([this] { OnClick_Continue(); });
    if (btn_Restart) btn_Restart->onClick.Add([this] { OnClick_Restart(); });
    if (btn_Giveup) btn_Giveup->onClick.Add([this] { OnClick_Giveup(); });
    if (btn_Settings) btn_Settings->onClick.Add([this] { OnClick_Settings(); });
    evt_ConfirmExit.Add([this](bool yes) { Confirm(yes); });
}

void PauseController::OnEnable() {
    // Refreshed at each showing, as mode and level can differ from last time. Exists is asked
    // first, so Instance is used only when there is a manager.
    GameManager* game = GameManager::Exists() ? GameManager::Instance() : nullptr;
    if (!txt_Playing || !game) return;
    txt_Playing->SetText(game->Mode == GameMode::Level ? "LEVEL " + std::to_string(game->CurrentLevel.ID)
                                                       : ToString(game->Mode));
}

void PauseController::OnClick_Continue() {}

void PauseController::OnClick_Restart() { ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene); }

void PauseController::OnClick_Settings() {
    if (!m_SettingsObj) return;
    m_SettingsObj->SetAsLastSibling();
    m_SettingsObj->SetActive(true);
}

void PauseController::OnClick_Giveup() {
    // The event is passed by address, so this controller must stay alive while the popup can still
    // answer.
    if (auto* screens = UIManager::Instance())
        screens->SetPopupInfo("Confirm", "Do you want to exit", false, &evt_ConfirmExit);
}

void PauseController::Confirm(bool p_YesOrNo) {
    if (p_YesOrNo) ExitGame();
}

void PauseController::ExitGame() {
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Scene_Home);
    if (GameManager::Exists()) GameManager::Instance()->OnExit();
}
