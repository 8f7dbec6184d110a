#pragma once
// The level-select screen: a panel with the star counter and the grid of level buttons, and the
// two templates the catalogue copies for each row and each button.
#include "core/Enums.h"
#include "engine/GameObject.h"

class LevelController;
class LevelProgress;

namespace LevelSelectScreen {

constexpr int kColumns = 5;
constexpr float kCellSize = 150;
constexpr float kCellGap = 20;

// One level button under `row`, placed by how many buttons the row already has.
GameObject* BuildCell(GameObject* row);
// One row under `grid`, placed by how many rows the grid already has.
GameObject* BuildRow(GameObject* grid);

// What the playing screen does with a level picked on the grid: a Level game of that level. The
// game scene reads the level to play from the stored "CurLevel", so the pick is stored there too;
// otherwise the grid would always start the next unplayed level, whatever was pressed.
void StartChosenLevel(UIID screen);

// The screen under the canvas root: title, star counter, grid, close button. The returned
// catalogue has its templates, grid parent and counter wired; the panel starts hidden.
LevelController* Build(GameObject* canvasRoot);

// The home screen's season progress bar, centred at `center` under `parent`.
LevelProgress* BuildSeasonBar(GameObject* parent, Vector2 center);

}  // namespace LevelSelectScreen
