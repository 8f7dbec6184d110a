/*
 * Build places three root objects in a scene, and the third, a stretched canvas, carries the
 * confirm and reward panels. Both popups are made the same way: ScreenKit::BuildPopup turns a
 * style into a panel with a card, a controller is added to the panel, and the controller's fields
 * are pointed at widgets placed on the card. Both styles leave out the stock close button, so the
 * answer and claim buttons wired here take its part.
 */
#include "scenes/SharedDialogs.h"

#include "art/Palette.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progression/RewardPopupController.h"
#include "scenes/ItemCatalogue.h"
#include "scenes/ScreenKit.h"
#include "ui/ButtonCustom.h"
#include "ui/CanvasSingleton.h"
#include "ui/ConfirmController.h"
#include "ui/RowLayout.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace SharedDialogs {

GameObject* BuildConfirmDialog(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {860, 640};
    style.cardY = -60;  // a little below the middle, so it never lines up with the popup it asks over
    style.closeButton = false;  // the dialog is answered, not closed
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::PopupConfirm, "PopupConfirm", "Confirm", style);
    auto* confirm = popup.panel->AddComponent<ConfirmController>();
    confirm->txt_Title = popup.title;
    confirm->txt_Content = ScreenKit::Caption(popup.card, "Content", "", {0, 60}, {760, 200}, 58, Palette::Ink);
    confirm->txt_Content->wrap = true;  // a longer message takes two lines rather than spill over the card
    confirm->btn_Yes = ScreenKit::TextButton(popup.card, "Yes", "YES", {-190, -190}, {320, 150}, Palette::Mint);
    confirm->btn_No = ScreenKit::TextButton(popup.card, "No", "NO", {190, -190}, {320, 150}, Palette::Coral);
    // OK spans x -190 to 190, over the inner halves of Yes (-350 to -30) and No (30 to 350). It
    // therefore starts hidden, and the dialog opens as a yes/no question unless the visible
    // buttons are switched.
    confirm->btn_OK = ScreenKit::TextButton(popup.card, "OK", "OK", {0, -190}, {380, 150}, Palette::Sky);
    confirm->btn_OK->gameObject()->SetActive(false);
    return popup.panel;
}

GameObject* BuildRewardPopup(GameObject* canvas) {
    ScreenKit::PopupStyle style;
    style.cardSize = {980, 820};
    style.ribbon = Palette::Gold;
    style.closeButton = false;  // the rewards are claimed
    ScreenKit::Popup popup = ScreenKit::BuildPopup(canvas, UIID::Reward, "Reward", "REWARDS", style);
    auto* rewards = popup.panel->AddComponent<RewardPopupController>();
    GameObject* row = RectLayout::CreateChild(popup.card, "Items", {0, 60}, {900, 340});
    row->AddComponent<RowLayout>()->maxWidth = 900;
    rewards->itemParent = row;
    // Claim is registered as the popup's close button, so claiming and closing are one press.
    popup.identify->btnClose = ScreenKit::TextButton(popup.card, "Claim", "Claim", {0, -260}, {420, 150}, Palette::Mint);
    return popup.panel;
}

void Build(Scene& scene) {
    scene.CreateObject("UIManager")->AddComponent<UIManager>();
    ItemCatalogue::Build(scene.CreateObject("ItemsResources"));
    GameObject* canvas = scene.CreateObject("DialogCanvas");
    canvas->transform.isRect = true;
    // Anchors at opposite corners with a zero sizeDelta make the canvas exactly as large as the
    // screen.
    canvas->transform.anchorMin = {0, 0};
    canvas->transform.anchorMax = {1, 1};
    canvas->transform.sizeDelta = {0, 0};
    canvas->AddComponent<CanvasSingleton>();
    BuildConfirmDialog(canvas);
    BuildRewardPopup(canvas);
}

}  // namespace SharedDialogs
