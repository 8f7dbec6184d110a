#pragma once
// The spin wheel. For now it carries the designer's segment groups and the authoring step that
// rebuilds the wheel's table of the template database.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class GachaRewardController : public Component {
public:
    // Designer data: groups of segments; the day numbers are not used. Segment order on the wheel
    // is every item of every group, in order.
    std::vector<RewardDay> listReward;
    std::vector<ItemReward> items;  // the item catalogue, read for validation

    // Authoring: validates every segment, rewrites the Gacha table and resets the user database.
    // False after logging the failed check (nothing written) or
    // "Can not insert gacha reward items. Please check again!".
    bool InitDBForGachaReward();
};
