/*
 * Rebuilds the skin and offer tables. Both functions follow one order: validate the whole list,
 * delete the old rows, insert the new ones, then reset the user database from the template. Skins
 * are checked against the item catalogue, so that must be written first; offers are judged by the
 * shop's own rule.
 */
#include "authoring/ShopAuthoring.h"

#include <algorithm>
#include <exception>

#include "economy/ShopController.h"
#include "engine/Log.h"
#include "persistence/UserDatabase.h"

namespace ShopAuthoring {

bool InitDBForSkin(SaveData& save, const std::vector<Skin>& models, const std::vector<Skin>& themes, bool manualConfig) {
    std::vector<ItemReward> items;
    try {
        items = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error("Can not insert skin items. Please check again!");
        return false;
    }
    // Holds pointers into the caller's two lists, so checking and inserting share one order
    // without copying; neither list may change meanwhile.
    std::vector<const Skin*> all;
    for (const Skin& s : models) all.push_back(&s);
    for (const Skin& s : themes) all.push_back(&s);
    for (const Skin* skin : all) {
        const bool held = std::any_of(items.begin(), items.end(), [&](const ItemReward& item) {
            // Themes pass the same test as models: each needs a catalogue item of type Skin
            // carrying its name.
            return item.Type == ItemType::Skin && item.SkinValue == skin->SkinName;
        });
        if (!held) {
            Log::Error("This skin not exist: " + std::string(ToString(skin->SkinName)));
            return false;
        }
    }
    try {
        save.DeleteSkins();
        for (const Skin* skin : all) save.InsertSkin(*skin, manualConfig);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert skin items. Please check again!");
        return false;
    }
}

bool InitDBForIAP(SaveData& save, const std::vector<IAP>& offers) {
    // The loop finishes before anything is deleted, so one bad offer at the end still leaves the
    // table as it was.
    for (const IAP& offer : offers) {
        if (!ShopController::IsValidOffer(offer)) {
            Log::Error("Validation FAIL!");
            return false;
        }
    }
    try {
        save.DeleteIAP();
        save.InsertIAP(offers);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert IAP items. Please check again!");
        return false;
    }
}

}  // namespace ShopAuthoring
