#pragma once
// The designer's level list (assets/levels.json), read at start by the level catalogue and by the
// designer tool. One entry per level, in level order:
//   [{"id": 1, "time": 20, "stars": [3, 6, 9], "unlockMode": 0,
//     "rewards": [{"type": "Gold", "value": "50"}, {"type": "Skin", "value": "Frog"}]}, ...]
// "time" is the Level timer in seconds (0: the timer's default), "stars" the scores for stars
// 1, 2 and 3, "unlockMode" the GameModes row a win opens (0 none). For a hand-made database the
// designer may also set "bestStars" (0..3) and "unlocked" (bool); they default to 0 and false.
#include <optional>
#include <string>
#include <vector>

#include "core/Records.h"

namespace LevelDesignData {

// Parses the list; an unreadable text, or an entry with a wrong shape, gives nullopt and logs
// one error line naming the entry.
std::optional<std::vector<Level>> Parse(const std::string& jsonText);
// Reads the file, checks it against its schema (schemas/levels.schema.json beside it: every
// problem is logged as "levels.json: /12/time: must be ..."), then parses it.
std::optional<std::vector<Level>> Load(const std::string& filePath);
// As Load, for the running game: a list that turned bad gives the last good one read this run.
std::optional<std::vector<Level>> LoadKeepingLastGood(const std::string& filePath);

}  // namespace LevelDesignData
