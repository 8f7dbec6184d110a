#pragma once
// The check every authoring operation makes before it writes a reward list: each reward must be
// something the item catalogue can pay out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Records.h"
#include "persistence/SaveData.h"

namespace RewardCheck {

// Nothing when `reward` passes, else the designer's error line. `index` is the position of the
// list entry (level, calendar day, wheel group) holding the reward.
//  - Gold, Diamond: the catalogue holds an item of that type ("This item not exist: Gold").
//  - Skin: the catalogue holds a skin item of that very skin ("This skin not exist: Frog"). A
//    value that names no skin never passes, even though money items carry no skin either.
//  - None: "Element 2 can not be None: ".
std::optional<std::string> Check(const std::vector<ItemReward>& catalogue, const ItemReward& reward, int index);

// The value a reward is stored with: the skin's name for a skin, else the amount.
std::string StoredValue(const ItemReward& reward);

// One authoring step over a designer list of `entryCount` entries: reads the item catalogue,
// checks every reward of every entry, then runs `write` and replaces the user database by a copy
// of the template. A failed check logs its line and writes nothing; a failed read or write logs
// `failureLine`. True when everything was written.
bool RunAuthoringStep(SaveData& save, const std::string& failureLine, size_t entryCount,
                      const std::function<const std::vector<ItemReward>&(size_t)>& rewardsOf,
                      const std::function<void()>& write);

}  // namespace RewardCheck
