#pragma once
// The reward popup: shows each reward it is given, and credits it as its entry is made (money to
// the balance, a skin marked owned), so whoever opens it credits nothing itself.
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "ui/RewardPresenter.h"

class RewardPopupController : public RewardPresenter {
public:
    GameObject* itemParent = nullptr;
    ImageType m_ItemIconSize = ImageType::Medium_128;
    ImageType m_SkinIconSize = ImageType::Large_256;

    void SetDataReward(const std::vector<ItemReward>& p_RewardItems) override;
    void SetDataReward(const ItemReward& p_RewardItem) override;
    // Credits and shows one reward; false (after an error line) when a money amount is not a
    // whole decimal number, which stops the rewards after it.
    bool SetOneItem(const ItemReward& p_RewardItem);

private:
    void ClearItems();
    bool Credit(const ItemReward& p_RewardItem);
};
