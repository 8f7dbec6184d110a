#include "economy/ShopController.h"

#include <algorithm>
#include <exception>

#include "economy/ChangeSkin.h"
#include "economy/IAPIdentify.h"
#include "economy/SkinIdentify.h"
#include "economy/UI_SkinManager.h"
#include "engine/Analytics.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "gameplay/GridManager.h"
#include "persistence/SaveData.h"
#include "services/SceneTransititonManager.h"
#include "ui/ButtonCustom.h"
#include "ui/UIManager.h"

void ShopController::Start() {
    SetData();
    if (m_FadeOutFeel) m_FadeOutFeel->onComplete.Add([] { UIManager::Instance()->ShowUI(UIID::Home); });
    if (btn_Back) btn_Back->onClick.Add([this] { ResetEquipedSkin(); });
}

void ShopController::SetData() {
    for (const Skin& row : SaveData::Instance()->GetSkin()) {
        const bool model = row.SkinType == SkinType::Model;
        const Template& make = model ? skinItem : themeItem;
        GameObject* made = make ? make(model ? transformParent : themeContent) : nullptr;
        SkinIdentify* cell = made ? made->GetComponent<SkinIdentify>() : nullptr;
        if (!cell) continue;
        if (model) cell->evt_SkinInteract.Add([this](Skin skin, SkinAction action) { SkinInteraction(skin, action); });
        else cell->evt_SkinInteract.Add([this](Skin skin, SkinAction action) { ThemeInteraction(skin, action); });
        cell->SetDataItem(row, model ? skinManager : themeManager);
        skinIdentifies.push_back(cell);
    }
    for (const IAP& offer : SaveData::Instance()->GetIAPData()) {
        GameObject* made = pre_IAP ? pre_IAP(iapParent) : nullptr;
        IAPIdentify* cell = made ? made->GetComponent<IAPIdentify>() : nullptr;
        if (!cell) continue;
        cell->evt_Buy.Add([this](IAP chosen) { BuyIAP(chosen); });
        cell->SetInfo(offer);
    }
}

bool ShopController::TryBuy(const Skin& p_Skin, UI_SkinManager* manager) {
    // The price is taken first; only a paid skin is unlocked, and the price and the skin are saved
    // as one change: a game killed between the two never keeps the money without the skin.
    SaveData& save = *SaveData::Instance();
    bool paid = false;
    save.AsOneChange("purchase of " + ToString(p_Skin.SkinName), [&] {
        paid = save.SetMoney(-p_Skin.Price, p_Skin.Price_Type);
        if (paid) save.BuySkin(p_Skin.SkinName);
    });
    if (!paid) {
        UIManager::Instance()->SetPopupInfo("Warning", "You not have enough money", true, &evt_Confirm);
        return false;
    }
    if (manager) manager->OnBuySkinSuccess(CellOf(p_Skin));
    return true;
}

SkinIdentify* ShopController::CellOf(const Skin& p_Skin) const {
    for (SkinIdentify* cell : skinIdentifies)
        if (cell->GetSkin().SkinName == p_Skin.SkinName && cell->GetSkin().SkinType == p_Skin.SkinType) return cell;
    return nullptr;
}

bool ShopController::IsUnknownSkin(const Skin& p_Skin, SkinAction p_Action) {
    // A row whose name the game cannot read (a hand-edited save) has no skin behind it: paying
    // for it would unlock nothing, and equipping it would take the equipped one off.
    return p_Skin.SkinName == SkinName::None && (p_Action == SkinAction::Buy || p_Action == SkinAction::Equip);
}

void ShopController::SkinInteraction(const Skin& p_Skin, SkinAction p_Action) {
    if (IsUnknownSkin(p_Skin, p_Action)) return;
    if (p_Action == SkinAction::Buy && !TryBuy(p_Skin, skinManager)) return;
    if (p_Action == SkinAction::Equip) {
        if (character) character->EquipedSkin = p_Skin.SkinName;
        SaveData::Instance()->EquipSkin(p_Skin.SkinName, p_Skin.SkinType);
        Analytics::LogEvent("Equipped_Model", {{"Model", std::string(ToString(p_Skin.SkinName))}});
        if (gridManager) gridManager->SetModelAndBubbles();
    }
    AfterAction(p_Skin);
}

void ShopController::ThemeInteraction(const Skin& p_Skin, SkinAction p_Action) {
    if (IsUnknownSkin(p_Skin, p_Action)) return;
    if (p_Action == SkinAction::Buy && !TryBuy(p_Skin, themeManager)) return;
    if (p_Action == SkinAction::Equip) {
        SaveData::Instance()->EquipSkin(p_Skin.SkinName, p_Skin.SkinType);
        Analytics::LogEvent("Equipped_Theme", {{"Theme", std::string(ToString(p_Skin.SkinName))}});
        SceneTransititonManager::Instance()->ApplyBackground();
    }
    AfterAction(p_Skin);
}

void ShopController::AfterAction(const Skin& p_Skin) {
    // A theme's name has no look on the preview model, so the preview keeps what it wears.
    if (character) character->ChangeSkinWithName(p_Skin.SkinName);
    const std::vector<Skin> rows = SaveData::Instance()->GetSkin();
    for (size_t i = 0; i < skinIdentifies.size() && i < rows.size(); ++i)
        skinIdentifies[i]->UpdateStatus(rows[i].IsUnLock, rows[i].IsEquipped);
}

void ShopController::ResetEquipedSkin() {
    if (character) character->ResetEquipedSkin();
    if (m_FadeOutFeel) m_FadeOutFeel->Play();
    else UIManager::Instance()->ShowUI(UIID::Home);
}

bool ShopController::IsValidOffer(const IAP& offer) {
    if (offer.ID.empty() || offer.RewardType == ItemType::None || offer.Value.empty() || offer.OS == IAP_OS::None)
        return false;
    // Only a skin offer has a skin to name; a gold or diamond pack carries none.
    if (offer.RewardType == ItemType::Skin && offer.SkinValue == SkinName::None) return false;
    return true;
}

void ShopController::BuyIAP(const IAP&) {}
