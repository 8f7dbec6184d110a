#include "authoring/LevelAuthoring.h"

#include "persistence/SaveData.h"
#include "authoring/RewardCheck.h"

namespace LevelAuthoring {

bool GenLevelData(const std::vector<Level>& initLevels, bool isManualDataConfig) {
    std::vector<ItemReward> items;
    return RewardCheck::RunAuthoringStep(
        items, "Can not insert level. Please check again!", initLevels.size(),
        [&](size_t i) -> const std::vector<ItemReward>& { return initLevels[i].RewardItems; },
        [&] { SaveData::Instance()->InitLv(initLevels, isManualDataConfig); });
}

}  // namespace LevelAuthoring
