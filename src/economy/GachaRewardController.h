#pragma once
// The spin wheel. For now it carries the designer's segment groups; the designer tool's step that
// writes them into the template is RewardAuthoring::InitDBForGachaReward.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class GachaRewardController : public Component {
public:
    // Designer data: groups of segments; the day numbers are not used. Segment order on the wheel
    // is every item of every group, in order.
    std::vector<RewardDay> listReward;
};
