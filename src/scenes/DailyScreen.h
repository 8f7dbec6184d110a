#pragma once
// Builds the daily reward popup of the home scene: a cell for each ordinary day in rows of
// three and a wide cell for the last day, each with its rewards and its marks.
class GameObject;
class DailyRewardController;

namespace DailyScreen {

// `notice` is the badge that tells, on the home screen, that today's reward waits (may be none).
DailyRewardController* Build(GameObject* canvas, GameObject* notice);
// The two cell templates: an ordinary day at the next place of the grid, and the last day.
GameObject* DayCell(GameObject* grid);
GameObject* LastDayCell(GameObject* parent);
// The calendar's reward entry (the catalogue's daily template): a picture over its amount.
GameObject* RewardEntry(GameObject* parent);

}  // namespace DailyScreen
