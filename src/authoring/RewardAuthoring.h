#pragma once
// The designer's steps that rebuild the reward tables of the template database: the daily
// calendar and the spin wheel.
#include <vector>

#include "core/Records.h"
#include "persistence/SaveData.h"

namespace RewardAuthoring {

// The calendar: days numbered 1..N in order, one or more rewards a day. Validates every reward,
// rewrites the DailyReward table (rows not yet claimed) and resets the user database. False after
// logging the failed check (nothing written) or
// "Can not insert daily reward items. Please check again!".
bool InitDBForDailyReward(SaveData& save, const std::vector<RewardDay>& days);

// The wheel: groups of segments (their day numbers unused); the wheel's segments are every item
// of every group, in order. Validates every segment, rewrites the Gacha table and resets the user
// database. False after logging the failed check (nothing written) or
// "Can not insert gacha reward items. Please check again!".
bool InitDBForGachaReward(SaveData& save, const std::vector<RewardDay>& groups);

}  // namespace RewardAuthoring
