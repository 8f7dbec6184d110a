#include "economy/DailyRewardController.h"

#include "persistence/SaveData.h"
#include "authoring/RewardCheck.h"

bool DailyRewardController::InitDBForDailyReward() {
    return RewardCheck::RunAuthoringStep(
        items, "Can not insert daily reward items. Please check again!", listReward.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return listReward[i].ItemRewards; },
        [&] {
            SaveData& save = *SaveData::Instance();
            save.DeleteDailyRewards();
            for (const RewardDay& day : listReward)
                for (const ItemReward& reward : day.ItemRewards)
                    save.InitRewardItems(day.Day, std::string(ToString(reward.Type)), RewardCheck::StoredValue(reward));
        });
}
