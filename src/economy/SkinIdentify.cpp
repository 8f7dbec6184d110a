/*
 * Shows one skin row and turns presses into events; the cell itself never takes money or changes
 * what is stored. A select press goes to the list's UI_SkinManager first, whose shared buttons
 * later call BuySkin and EquipSkin on the chosen cell. The listener of evt_SkinInteract does the
 * work and reports back through UpdateStatus, which refreshes both the badges and the cell's own
 * copy of the flags.
 */
#include "economy/SkinIdentify.h"

#include "economy/NumberAnimation.h"
#include "economy/UI_SkinManager.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "progression/ItemsResources.h"

namespace {
void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
}  // namespace

void SkinIdentify::Start() {
    // UnselectSkin returns to this scale, so it must be read while the cell is still at its
    // resting size.
    defaultScale = transform().localScale;
    if (btn_Select) btn_Select->onClick.Add([this] { SelectSkin(); });
    if (btn_Buy) btn_Buy->onClick.Add([this] { BuySkin(); });
}

void SkinIdentify::OnEnable() { StartRoutine(PlaySkinFeel()); }

void SkinIdentify::SetDataItem(const Skin& p_Skin, UI_SkinManager* manager) {
    SkinParent = manager;
    skin = p_Skin;
    ShowPictures();
    if (txt_Price) txt_Price->SetText(NumberAnimation::FormatNumber(skin.Price));
    if (txt_Name) txt_Name->SetText(std::string(ToString(skin.SkinName)));
    UpdateStatus(skin.IsUnLock, skin.IsEquipped);
}

void SkinIdentify::ShowPictures() {
    ItemsResources* pictures = ItemsResources::Instance();
    const std::string name(ToString(skin.SkinName));
    const bool model = skin.SkinType == SkinType::Model;
    // The money types share their numbers with the item types of the same name.
    if (img_Money) img_Money->SetSprite(pictures->GetSprite(static_cast<ItemType>(skin.Price_Type), m_MoneyIconSize));
    // Models and themes use different picture sizes here, while the unselected picture below takes
    // the model size for both.
    if (img_SkinImg) img_SkinImg->SetSprite(pictures->GetSkinSprite(name, model ? m_SkinIconSize : m_ThemeIconSize));
    if (img_UnselectSkinImg) img_UnselectSkinImg->SetSprite(pictures->GetSkinSprite(name, m_SkinIconSize));
    // The width is the divisor below, so a missing or empty sprite keeps its layout size.
    if (model && img_SkinImg && img_SkinImg->sprite && img_SkinImg->sprite->width > 0) {
        img_SkinImg->SetNativeSize();
        const float w = static_cast<float>(img_SkinImg->sprite->width), h = static_cast<float>(img_SkinImg->sprite->height);
        // The width is fixed and the height follows the picture's proportions: 256 by 256 becomes
        // 206 by 206, and 200 by 300 becomes 206 by 334 (256 * 1.5 - 50).
        img_SkinImg->transform().sizeDelta = {MODEL_PICTURE_WIDTH, MODEL_PICTURE_SIDE * h / w - MODEL_PICTURE_TRIM};
    }
}

// Both badges are hidden first, so at most one shows afterwards. Equipped wins over owned, and it
// hides the not-owned mark even when isUnlock is false.
void SkinIdentify::UpdateStatus(bool isUnlock, bool isEquipped) {
    Show(obj_StatusOwner, false);
    Show(obj_StatusUsed, false);
    Show(obj_UnOwned, !isUnlock);
    skin.IsUnLock = isUnlock;
    skin.IsEquipped = isEquipped;
    Show(img_EquipedImg, isEquipped);
    if (isEquipped) {
        Show(obj_UnOwned, false);
        Show(obj_StatusUsed, true);
        if (btn_Buy) btn_Buy->interactable = false;
    } else if (isUnlock) {
        Show(obj_StatusOwner, true);
        if (btn_Buy) btn_Buy->interactable = false;
    }
}

void SkinIdentify::SelectSkin() {
    // The manager goes first: it takes the chosen look off the previous cell and picks the action
    // button before this cell is enlarged and the event is raised.
    if (SkinParent) SkinParent->OnChoose(this);
    ShowSelected();
    evt_SkinInteract.Invoke(skin, SkinAction::Select);
}

void SkinIdentify::ShowSelected() {
    SetScale(selectedScale);
    Show(img_Select, true);
}

void SkinIdentify::UnselectSkin() {
    SetScale(defaultScale);
    Show(img_Select, false);
}

void SkinIdentify::SetScale(Vector3 scale) { transform().localScale = scale; }

void SkinIdentify::BuySkin() {
    // The list's shared buy button also ends here, so this check stops a second purchase even
    // where the cell's own button is not involved.
    if (skin.IsUnLock) return;
    evt_SkinInteract.Invoke(skin, SkinAction::Buy);
}

void SkinIdentify::EquipSkin() { evt_SkinInteract.Invoke(skin, SkinAction::Equip); }

Routine SkinIdentify::PlaySkinFeel() {
    co_await WaitSeconds{static_cast<float>(Random::Range(1, 5))};
    // Checked after the wait, because the cell can be enabled before SetDataItem has given it its
    // row.
    if (skin.IsUnLock && m_SkinFeelBack) m_SkinFeelBack->Play();
}
