/*
 * Turns the saved skin rows into the board's model list and the name of the equipped background.
 * Each function catches a std::exception from the save and answers with a default.
 */
#include "scenes/SceneSkins.h"

#include "art/BoardArt.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"

namespace SceneSkins {

std::vector<SkinName> ModelRows() {
    std::vector<SkinName> rows;
    try {
        for (const auto& skin : SaveData::Instance()->GetSkin())
            rows.push_back(skin.SkinType == SkinType::Model ? skin.SkinName : SkinName::None);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Skins unreadable, the board shows the default toys: ") + ex.what());
        // Rows gathered before the exception are dropped, so the board does not get half a list.
        rows.clear();
    }
    while (!rows.empty() && rows.back() == SkinName::None) rows.pop_back();
    if (rows.empty()) rows = BoardArt::ModelOrder();
    return rows;
}

// If several background rows are marked equipped, the first in table order wins.
SkinName EquippedTheme() {
    try {
        for (const auto& skin : SaveData::Instance()->GetSkin())
            if (skin.SkinType == SkinType::Background && skin.IsEquipped) return skin.SkinName;
    } catch (const std::exception&) {
        // The backdrop then wears the default dusk; ModelRows has already said the save is unreadable.
    }
    return SkinName::None;
}

}  // namespace SceneSkins
