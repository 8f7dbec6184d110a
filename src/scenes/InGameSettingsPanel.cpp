/*
 * Puts together a popup from the shared kit, gives its close button a screen to lead to, and lets
 * SettingScreen fill the card, so this panel holds no control code of its own.
 */
#include "scenes/InGameSettingsPanel.h"

#include "engine/GameObject.h"
#include "scenes/ScreenKit.h"
#include "scenes/SettingScreen.h"
#include "ui/ButtonCustom.h"
#include "ui/GameTimeFreeze.h"

namespace InGameSettingsPanel {

GameObject* Build(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {940, 1100};
    style.ribbon = Palette::Lilac;
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::SettingInGameplay, "SettingInGameplay", "SETTINGS", style);
    popup.close->BtnFunction = UIID::Pause;  // back to the pause screen under it
    popup.panel->AddComponent<GameTimeFreeze>();
    SettingScreen::BuildControls(popup.panel, popup.card);
    return popup.panel;
}

}  // namespace InGameSettingsPanel
