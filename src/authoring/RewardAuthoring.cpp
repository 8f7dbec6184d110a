/*
 * Feeds the calendar and the wheel through the shared authoring step. Each function supplies a way
 * to reach an entry's rewards and a write that empties its table and inserts one row per reward.
 */
#include "authoring/RewardAuthoring.h"

#include <string>

#include "authoring/RewardCheck.h"

namespace RewardAuthoring {
bool InitDBForDailyReward(SaveData& save, const std::vector<RewardDay>& days) {
    return RewardCheck::RunAuthoringStep(
        save, "Can not insert daily reward items. Please check again!", days.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return days[i].ItemRewards; },
        [&] {
            // Runs inside the write callback, so the old rows go only after every reward has
            // passed.
            save.DeleteDailyRewards();
            for (const RewardDay& day : days)
                for (const ItemReward& reward : day.ItemRewards)
                    save.InitRewardItems(day.Day, std::string(ToString(reward.Type)), RewardCheck::StoredValue(reward));
        });
}

bool InitDBForGachaReward(SaveData& save, const std::vector<RewardDay>& groups) {
    return RewardCheck::RunAuthoringStep(
        save, "Can not insert gacha reward items. Please check again!", groups.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return groups[i].ItemRewards; },
        [&] {
            save.DeleteGachaRewards();
            // Groups are flattened here: groups of two and three rewards become five rows in one
            // run.
            for (const RewardDay& group : groups)
                for (const ItemReward& reward : group.ItemRewards)
                    save.InitGachaItems(std::string(ToString(reward.Type)), RewardCheck::StoredValue(reward));
        });
}

}  // namespace RewardAuthoring
