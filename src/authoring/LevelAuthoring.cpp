/*
 * Hands the level list to the shared authoring step, with a lambda for each level's rewards and a
 * write that waits for every check.
 */
#include "authoring/LevelAuthoring.h"

#include "authoring/RewardCheck.h"

namespace LevelAuthoring {

bool GenLevelData(SaveData& save, const std::vector<Level>& initLevels, bool isManualDataConfig) {
    return RewardCheck::RunAuthoringStep(
        save, "Can not insert level. Please check again!", initLevels.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return initLevels[i].RewardItems; },
        [&] { save.InitLv(initLevels, isManualDataConfig); });
}

}  // namespace LevelAuthoring
