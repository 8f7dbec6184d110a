/*
 * Tests one reward against the catalogue of items that exist and returns the reason it fails, or
 * nullopt when it passes. Money is matched by type alone, so its amount is not looked at, while a
 * skin must match by name as well.
 */
#include "progression/RewardCheck.h"

#include <algorithm>

namespace RewardCheck {

std::optional<std::string> Check(const std::vector<ItemReward>& catalogue, const ItemReward& reward, int index) {
    switch (reward.Type) {
        case ItemType::Gold:
        case ItemType::Diamond: {
            const bool held = std::any_of(catalogue.begin(), catalogue.end(),
                                          [&](const ItemReward& item) { return item.Type == reward.Type; });
            if (!held) return "This item not exist: " + std::string(ToString(reward.Type));
            return std::nullopt;
        }
        case ItemType::Skin: {
            // None is refused outright, even if the catalogue holds a skin entry with no name set.
            const bool held = reward.SkinValue != SkinName::None &&
                              std::any_of(catalogue.begin(), catalogue.end(), [&](const ItemReward& item) {
                                  return item.Type == ItemType::Skin && item.SkinValue == reward.SkinValue;
                              });
            if (!held) return "This skin not exist: " + std::string(ToString(reward.SkinValue));
            return std::nullopt;
        }
        case ItemType::None:
            return "Element " + std::to_string(index) + " can not be None: ";
    }
    return std::nullopt;
}

}  // namespace RewardCheck
