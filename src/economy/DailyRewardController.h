#pragma once
// The daily reward calendar. For now it carries the designer's calendar and the authoring step
// that rebuilds the calendar's table of the template database.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class DailyRewardController : public Component {
public:
    // Designer data: the calendar, days numbered 1..N in order, one or more rewards a day.
    std::vector<RewardDay> listReward;
    std::vector<ItemReward> items;  // the item catalogue, read for validation

    // Authoring: validates every reward, rewrites the DailyReward table (rows not yet claimed) and
    // resets the user database. False after logging the failed check (nothing written) or
    // "Can not insert daily reward items. Please check again!".
    bool InitDBForDailyReward();
};
