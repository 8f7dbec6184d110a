/*
 * Builds the pause popup and hands its buttons to a PauseController on the same panel. Continue
 * and Settings carry the id of the screen they lead to, while Restart and Give up carry none, so
 * their work is left to the controller. The settings panel is built here too, so that the Settings
 * button has a screen to open.
 */
#include "scenes/PauseScreen.h"

#include "art/Icons.h"
#include "art/Palette.h"
#include "engine/GameObject.h"
#include "gameplay/PauseController.h"
#include "scenes/InGameSettingsPanel.h"
#include "scenes/ScreenKit.h"
#include "ui/ButtonCustom.h"
#include "ui/GameTimeFreeze.h"
#include "ui/UIIdentify.h"

namespace PauseScreen {

GameObject* Build(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {860, 1000};
    style.ribbon = Palette::Sky;
    style.closeButton = false;  // Continue is the way back
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::Pause, "Pause", "PAUSED", style);
    popup.panel->AddComponent<GameTimeFreeze>();
    auto* pause = popup.panel->AddComponent<PauseController>();
    pause->txt_Playing = ScreenKit::Caption(popup.card, "Playing", "", {0, 345}, {700, 70}, 46, Palette::Lilac);
    const Vector2 size{620, 150};
    auto* resume = ScreenKit::TextButton(popup.card, "Continue", "CONTINUE", {0, 200}, size, Palette::Mint, UIID::GamePlay, Icons::Play());
    pause->btn_Continue = resume;
    popup.identify->btnClose = resume;  // Continue closes the pause screen, then opens the game
    pause->btn_Restart = ScreenKit::TextButton(popup.card, "Restart", "RESTART", {0, 20}, size, Palette::Sky, UIID::None, Icons::Replay());
    pause->btn_Settings = ScreenKit::TextButton(popup.card, "Settings", "SETTINGS", {0, -160}, size, Palette::Lilac, UIID::SettingInGameplay, Icons::Settings());
    pause->btn_Giveup = ScreenKit::TextButton(popup.card, "Giveup", "GIVE UP", {0, -340}, size, Palette::Coral, UIID::None, Icons::Flag());
    // A sibling of the pause panel, not a child, so hiding one does not hide the other through the
    // object tree.
    pause->m_SettingsObj = InGameSettingsPanel::Build(canvas);
    return popup.panel;
}

}  // namespace PauseScreen
