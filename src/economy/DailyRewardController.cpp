#include "economy/DailyRewardController.h"

#include <exception>

#include "boot/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"
#include "progression/RewardCheck.h"

bool DailyRewardController::InitDBForDailyReward() {
    SaveData& save = *SaveData::Instance();
    try {
        items = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error("Can not insert daily reward items. Please check again!");
        return false;
    }
    for (size_t i = 0; i < listReward.size(); ++i)
        for (const ItemReward& reward : listReward[i].ItemRewards)
            if (auto error = RewardCheck::Check(items, reward, static_cast<int>(i))) {
                Log::Error(*error);
                return false;
            }
    try {
        save.DeleteDailyRewards();
        for (const RewardDay& day : listReward)
            for (const ItemReward& reward : day.ItemRewards)
                save.InitRewardItems(day.Day, std::string(ToString(reward.Type)),
                                    reward.Type == ItemType::Skin ? std::string(ToString(reward.SkinValue))
                                                                  : reward.Value);
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert daily reward items. Please check again!");
        return false;
    }
}
