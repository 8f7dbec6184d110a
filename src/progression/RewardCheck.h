#pragma once
// The check every authoring operation makes before it writes a reward list: each reward must be
// something the item catalogue can pay out.
#include <optional>
#include <string>
#include <vector>

#include "core/Records.h"

namespace RewardCheck {

// Nothing when `reward` passes, else the designer's error line. `index` is the position of the
// list entry (level, calendar day, wheel group) holding the reward.
//  - Gold, Diamond: the catalogue holds an item of that type ("This item not exist: Gold").
//  - Skin: the catalogue holds a skin item of that very skin ("This skin not exist: Frog"). A
//    value that names no skin never passes, even though money items carry no skin either.
//  - None: "Element 2 can not be None: ".
std::optional<std::string> Check(const std::vector<ItemReward>& catalogue, const ItemReward& reward, int index);

}  // namespace RewardCheck
