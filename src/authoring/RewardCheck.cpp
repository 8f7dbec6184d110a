/*
 * Guards the reward lists: the catalogue is read once, each reward is tested against it, and the
 * caller's write runs only if none fails. A refused reward comes back from the check as text,
 * while an exception from the read or the write becomes the caller's failure line. Callers
 * therefore see only true or false.
 */
#include "authoring/RewardCheck.h"

#include <algorithm>
#include <exception>

#include "persistence/UserDatabase.h"
#include "engine/Log.h"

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
            const bool held = reward.SkinValue != SkinName::None &&
                              std::any_of(catalogue.begin(), catalogue.end(), [&](const ItemReward& item) {
                                  return item.Type == ItemType::Skin && item.SkinValue == reward.SkinValue;
                              });
            if (!held) return "This skin not exist: " + std::string(ToString(reward.SkinValue));
            return std::nullopt;
        }
        // The index counts from zero, so a bad reward in the third entry is reported as Element 2.
        case ItemType::None:
            return "Element " + std::to_string(index) + " can not be None: ";
    }
    return std::nullopt;
}

std::string StoredValue(const ItemReward& reward) {
    return reward.Type == ItemType::Skin ? std::string(ToString(reward.SkinValue)) : reward.Value;
}

bool RunAuthoringStep(SaveData& save, const std::string& failureLine, size_t entryCount,
                      const std::function<const std::vector<ItemReward>&(size_t)>& rewardsOf,
                      const std::function<void()>& write) {
    std::vector<ItemReward> catalogue;
    try {
        // Read in its own try block, so a failing read returns before the write callback can run.
        catalogue = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error(failureLine);
        return false;
    }
    // The callback returns a reference into the caller's list, which must outlive this loop. The
    // callers' lambdas spell out that return type because a deduced one would return a copy that
    // dies too early.
    for (size_t i = 0; i < entryCount; ++i)
        for (const ItemReward& reward : rewardsOf(i))
            if (auto error = Check(catalogue, reward, static_cast<int>(i))) {
                Log::Error(*error);
                return false;
            }
    try {
        write();
        // Shares the try block with the write, so a reset that throws also makes the step fail.
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error(failureLine);
        return false;
    }
}

}  // namespace RewardCheck
