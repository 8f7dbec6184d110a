/*
 * Hands a list of levels to the store and then replaces the user file with the template. All
 * rewards are checked against the stored items first, so one bad reward ends the run before InitLv
 * is called.
 */
#include "progression/LevelAuthoring.h"

#include <exception>

#include "boot/UserDatabase.h"
#include "engine/Log.h"
#include "persistence/SaveData.h"
#include "progression/RewardCheck.h"

namespace LevelAuthoring {

bool GenLevelData(const std::vector<Level>& initLevels, bool isManualDataConfig) {
    SaveData& save = *SaveData::Instance();
    std::vector<ItemReward> items;
    try {
        items = save.GetAllItems();
    } catch (const std::exception&) {
        Log::Error("Can not insert level. Please check again!");
        return false;
    }
    for (size_t i = 0; i < initLevels.size(); ++i)
        for (const ItemReward& reward : initLevels[i].RewardItems)
            if (auto error = RewardCheck::Check(items, reward, static_cast<int>(i))) {
                Log::Error(*error);
                return false;
            }
    try {
        save.InitLv(initLevels, isManualDataConfig);
        // Runs only once InitLv has returned. If this copy throws, the result is false although
        // InitLv has already run.
        UserDatabase::ReplaceWithTemplate();
        return true;
    } catch (const std::exception&) {
        Log::Error("Can not insert level. Please check again!");
        return false;
    }
}

}  // namespace LevelAuthoring
