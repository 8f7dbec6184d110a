#pragma once
// The daily reward calendar. For now it carries the designer's calendar; the designer tool's step
// that writes it into the template is RewardAuthoring::InitDBForDailyReward.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class DailyRewardController : public Component {
public:
    // Designer data: the calendar, days numbered 1..N in order, one or more rewards a day.
    std::vector<RewardDay> listReward;
};
