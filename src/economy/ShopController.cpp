#include "economy/ShopController.h"

#include <algorithm>
#include <exception>

#include "persistence/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"

bool ShopController::InitDBForSkin() {
    SaveData& save = *SaveData::Instance();
    try {
        items = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error("Can not insert skin items. Please check again!");
        return false;
    }
    std::vector<const Skin*> all;
    for (const Skin& s : initSkins) all.push_back(&s);
    for (const Skin& s : initThemes) all.push_back(&s);
    for (const Skin* skin : all) {
        const bool held = std::any_of(items.begin(), items.end(), [&](const ItemReward& item) {
            return item.Type == ItemType::Skin && item.SkinValue == skin->SkinName;
        });
        if (!held) {
            Log::Error("This skin not exist: " + std::string(ToString(skin->SkinName)));
            return false;
        }
    }
    try {
        save.DeleteSkins();
        for (const Skin* skin : all) save.InsertSkin(*skin, IsManualConfig);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert skin items. Please check again!");
        return false;
    }
}

bool ShopController::IsValidOffer(const IAP& offer) {
    if (offer.ID.empty() || offer.RewardType == ItemType::None || offer.Value.empty() || offer.OS == IAP_OS::None)
        return false;
    // Only a skin offer has a skin to name; a gold or diamond pack carries none.
    if (offer.RewardType == ItemType::Skin && offer.SkinValue == SkinName::None) return false;
    return true;
}

bool ShopController::InitDBForIAP() {
    for (const IAP& offer : initIAP) {
        if (!IsValidOffer(offer)) {
            Log::Error("Validation FAIL!");
            return false;
        }
    }
    try {
        SaveData& save = *SaveData::Instance();
        save.DeleteIAP();
        save.InsertIAP(initIAP);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert IAP items. Please check again!");
        return false;
    }
}

void ShopController::BuyIAP(const IAP&) {}
