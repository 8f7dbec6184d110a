#pragma once
// Fills the level grid each time its screen opens, however it was opened (the LEVELS button, the
// --screen option): the first opening builds the grid, later ones refresh it.
#include "engine/Component.h"

class LevelController;

class LevelSelectPanel : public Component {
public:
    LevelController* controller = nullptr;
    void OnEnable() override;
};
