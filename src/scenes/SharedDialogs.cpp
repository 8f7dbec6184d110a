#include "scenes/SharedDialogs.h"

#include "art/Palette.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scenes/ScreenKit.h"
#include "ui/ButtonCustom.h"
#include "ui/CanvasSingleton.h"
#include "ui/ConfirmController.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace SharedDialogs {

GameObject* BuildConfirmDialog(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {860, 640};
    style.closeButton = false;  // the dialog is answered, not closed
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::PopupConfirm, "PopupConfirm", "Confirm", style);
    auto* confirm = popup.panel->AddComponent<ConfirmController>();
    confirm->txt_Title = popup.title;
    confirm->txt_Content = ScreenKit::Caption(popup.card, "Content", "", {0, 60}, {760, 200}, 58, Palette::Ink);
    confirm->btn_Yes = ScreenKit::TextButton(popup.card, "Yes", "YES", {-190, -190}, {320, 150}, Palette::Mint);
    confirm->btn_No = ScreenKit::TextButton(popup.card, "No", "NO", {190, -190}, {320, 150}, Palette::Coral);
    confirm->btn_OK = ScreenKit::TextButton(popup.card, "OK", "OK", {0, -190}, {380, 150}, Palette::Sky);
    confirm->btn_OK->gameObject()->SetActive(false);
    return popup.panel;
}

void Build(Scene& scene) {
    scene.CreateObject("UIManager")->AddComponent<UIManager>();
    GameObject* canvas = scene.CreateObject("DialogCanvas");
    canvas->transform.isRect = true;
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};
    canvas->AddComponent<CanvasSingleton>();
    BuildConfirmDialog(canvas);
}

}  // namespace SharedDialogs
