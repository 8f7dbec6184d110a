#pragma once
// What the screen manager needs of the reward popup: it is handed the rewards to show (and to
// credit). The popup itself belongs to the reward presentation of the progression code.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class RewardPresenter : public Component {
public:
    virtual void SetDataReward(const std::vector<ItemReward>& p_RewardItems) = 0;
    virtual void SetDataReward(const ItemReward& p_RewardItem) = 0;
};
