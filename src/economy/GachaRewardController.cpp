#include "economy/GachaRewardController.h"

#include "persistence/SaveData.h"
#include "authoring/RewardCheck.h"

bool GachaRewardController::InitDBForGachaReward() {
    return RewardCheck::RunAuthoringStep(
        items, "Can not insert gacha reward items. Please check again!", listReward.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return listReward[i].ItemRewards; },
        [&] {
            SaveData& save = *SaveData::Instance();
            save.DeleteGachaRewards();
            for (const RewardDay& group : listReward)
                for (const ItemReward& reward : group.ItemRewards)
                    save.InitGachaItems(std::string(ToString(reward.Type)), RewardCheck::StoredValue(reward));
        });
}
