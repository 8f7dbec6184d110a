#pragma once
// The rules of the level catalogue that need no widgets: merging the designer requirements into
// the stored rows, the next level to play, the star counter, the grid's rows and the progress bar.
#include <string>
#include <vector>

#include "core/Records.h"

namespace LevelCatalogue {

// The stored rows; an unreadable save gives none (and one error line) rather than taking the
// whole scene down with it: the grid is then empty and every level lookup finds nothing.
std::vector<Level> ReadSavedLevels();

// Row i of the database takes the requirement of designer entry i (by position, not by ID). Rows
// past the end of the designer list keep no requirement.
void MergeRequirements(std::vector<Level>& levels, const std::vector<Level>& initLevels);

// The focused level while it has no stars, else the last ID; 1 for an empty catalogue.
int LastLevel(const std::vector<Level>& levels);

// The first row with that ID, or the all-zero record without requirement.
Level FindLevel(const std::vector<Level>& levels, int id);

int SumStars(const std::vector<Level>& levels);
std::string StarCounterText(int stars, int total);  // "7/30"

// How many buttons each grid row holds, `column` per row; a column count below 1 counts as 1.
std::vector<int> RowSizes(int levelCount, int column);

// The home bar: 0-based index of the last unlocked row (`previous` when none is), and the bar value.
int HighestUnlockedIndex(const std::vector<Level>& levels, int previous);
std::string ProgressText(int highestIndex, int levelCount);
float ProgressValue(int highestIndex, int levelCount);  // 0 for an empty catalogue

}  // namespace LevelCatalogue
