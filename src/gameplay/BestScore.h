#pragma once
// The best score of each mode (and of each level in Level mode), kept in the stored preferences,
// and the mode of the game in progress that decides which best is meant.
#include <string>

#include "core/Enums.h"

class BestScore {
public:
    // "HighScore_" and the mode's name, and in Level mode the level's number: HighScore_Level12.
    static std::string Key(GameMode mode, int level);
    // The stored best for `mode` at the level being played; 0 when none is stored.
    static int Load(GameMode mode);
    // Stores `score` when it beats the stored best of `mode` at the level being played; true then.
    static bool SaveIfBetter(GameMode mode, int score);

    // The mode of the game in progress: the game controller's, or, before there is one, the mode
    // chosen in the menus.
    static GameMode CurrentMode();
};
