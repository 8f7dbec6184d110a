#include "economy/GachaRewardController.h"

#include <exception>

#include "boot/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"
#include "progression/RewardCheck.h"

bool GachaRewardController::InitDBForGachaReward() {
    SaveData& save = *SaveData::Instance();
    try {
        items = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error("Can not insert gacha reward items. Please check again!");
        return false;
    }
    for (size_t i = 0; i < listReward.size(); ++i)
        for (const ItemReward& reward : listReward[i].ItemRewards)
            if (auto error = RewardCheck::Check(items, reward, static_cast<int>(i))) {
                Log::Error(*error);
                return false;
            }
    try {
        save.DeleteGachaRewards();
        for (const RewardDay& group : listReward)
            for (const ItemReward& reward : group.ItemRewards)
                save.InitGachaItems(std::string(ToString(reward.Type)),
                                    reward.Type == ItemType::Skin ? std::string(ToString(reward.SkinValue))
                                                                  : reward.Value);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert gacha reward items. Please check again!");
        return false;
    }
}
