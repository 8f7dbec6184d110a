/*
 * Reads the saved levels and derives from them the figures and texts that show progress. A failed
 * read is logged and becomes an empty list, which the other functions accept: LastLevel then gives
 * 1 and FindLevel a default Level.
 */
#include "progression/LevelCatalogue.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "persistence/SaveData.h"

namespace LevelCatalogue {

std::vector<Level> ReadSavedLevels() {
    try {
        return SaveData::Instance()->GetLevel();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Levels unreadable: ") + ex.what());
        return {};
    }
}

// Pairs the lists by position, not by ID, so both must be in the same order. With 5 levels and 3
// initLevels, the last 2 get default requirements.
void MergeRequirements(std::vector<Level>& levels, const std::vector<Level>& initLevels) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i < initLevels.size()) {
            levels[i].LevelRequire = initLevels[i].LevelRequire;
            levels[i].HasRequire = true;
        } else {
            levels[i].LevelRequire = LevelInfos();
            levels[i].HasRequire = false;
        }
    }
}

// Stops at the first focused level without stars; if there is none, the last entry's ID is
// returned.
int LastLevel(const std::vector<Level>& levels) {
    int result = 1;
    for (const auto& lv : levels) {
        result = lv.ID;
        if (lv.Stars <= 0 && lv.IsFocus) break;
    }
    return result;
}

Level FindLevel(const std::vector<Level>& levels, int id) {
    for (const auto& lv : levels)
        if (lv.ID == id) return lv;
    return Level();
}

int SumStars(const std::vector<Level>& levels) {
    int sum = 0;
    for (const auto& lv : levels) sum += lv.Stars;
    return sum;
}

std::string StarCounterText(int stars, int total) { return std::to_string(stars) + "/" + std::to_string(total); }

// Seven levels in 3 columns give 3, 3 and 1. A column below 1 counts as 1, which keeps the modulo
// from dividing by zero.
std::vector<int> RowSizes(int levelCount, int column) {
    column = std::max(1, column);
    std::vector<int> rows;
    for (int i = 0; i < levelCount; ++i) {
        if (i % column == 0) rows.push_back(0);
        ++rows.back();
    }
    return rows;
}

// The previous value survives only when no level is clear; otherwise the last cleared position
// replaces it, even if lower.
int HighestUnlockedIndex(const std::vector<Level>& levels, int previous) {
    int highest = previous;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].IsClear) highest = static_cast<int>(i);
    return highest;
}

std::string ProgressText(int highestIndex, int levelCount) {
    return "<size=66><color=#0EEEF1>SEASON 1</color>    </size> " + std::to_string(highestIndex) + "/" +
           std::to_string(levelCount);
}

float ProgressValue(int highestIndex, int levelCount) {
    if (levelCount <= 0) return 0.0f;
    return static_cast<float>(highestIndex) / static_cast<float>(levelCount);
}

}  // namespace LevelCatalogue
