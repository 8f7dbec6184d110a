#pragma once
// Stands the game's time still while its object is shown: put it on the pause screen and on the
// in-game settings panel. Routines, tweens, feedback players and timers that run on the game's
// clock wait; the UI's own animations run on the real clock and go on. Time runs again when the
// last such panel closes (or goes away with its scene).
#include "engine/Component.h"

class GameTimeFreeze : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Whether a freezing panel other than `except` is shown.
    static bool AnyShown(const GameTimeFreeze* except = nullptr);
};
