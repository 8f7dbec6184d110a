#pragma once
// The level designer's step that writes the level list into the template database.
#include <vector>

#include "core/Records.h"
#include "persistence/SaveData.h"

namespace LevelAuthoring {

// Validates every reward of every level against the item catalogue (nothing is written on a
// failure), rewrites the template's Level table and resets the user database to the template.
// False after logging the failed check or "Can not insert level. Please check again!".
bool GenLevelData(SaveData& save, const std::vector<Level>& initLevels, bool isManualDataConfig);

}  // namespace LevelAuthoring
