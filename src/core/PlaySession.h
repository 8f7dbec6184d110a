#pragma once
// What the end-of-game flow and its popups ask of the game being played. The game controller
// answers; the result screen, the fragment popup and the replay and next-level buttons only ever
// talk to it through here, so they need nothing of the board's code.
#include "core/Enums.h"

class PlaySession {
public:
    virtual ~PlaySession() = default;

    // Leaves the game: stops the start countdown, puts the slider's star markers back, stores the best.
    virtual void OnExit() = 0;
    // The skin whose fragment the next win earns; None once the reward list is used up.
    virtual SkinName GetReward() = 0;
    // Moves the reward list on once the current skin is complete.
    virtual void UpdateReward(int curFrag, int maxFrag) = 0;
    // Stores the level to play next (and makes it the current one when isUpdateGlobal).
    virtual void UpdateCurrentLevel(int level, bool isUpdateGlobal) = 0;
    // Prepares the given level and starts its start countdown.
    virtual void LoadNextLevel(int level) = 0;
    // Starts a new start countdown in place of any running one.
    virtual void CountdownStartGame() = 0;
    // The board's score and the stored best of the mode being played.
    virtual int GetScore() const = 0;
    virtual int GetHighScore() const = 0;
};
