/*
 * Builds the calendar cells from the saved reward days and the user's login count, and handles
 * their claims. A cell raises evt_Claim, which leads to ClaimDaily; that writes the save, opens
 * the reward popup and then updates the cell. userInfo must be loaded before SetData runs, because
 * the login count is read from it.
 */
#include "economy/DailyRewardController.h"

#include <string>

#include "economy/DailyRewardIdentify.h"
#include "engine/GameObject.h"
#include "persistence/SaveData.h"
#include "ui/HomeController.h"
#include "ui/UIManager.h"

void DailyRewardController::Start() {
    SaveData& save = *SaveData::Instance();
    listRewardDay = save.GetAllItemRewardDay();
    userInfo = save.GetUserInfo();
    SetData(listRewardDay);
}

void DailyRewardController::SetData(const std::vector<RewardDay>& listDayReward) {
    const int login = userInfo.LoginTimes;
    for (size_t i = 0; i < listDayReward.size(); ++i) {
        const RewardDay& entry = listDayReward[i];
        const bool last = i + 1 == listDayReward.size();
        const Template& make = last ? pre_LastDay : pre_Day;
        GameObject* made = make ? make(last ? lastDay_Parent : listDayParent) : nullptr;
        DailyRewardIdentify* cell = made ? made->GetComponent<DailyRewardIdentify>() : nullptr;
        if (!cell) continue;
        // With LoginTimes 3, day 3 is today and day 4 is next; day 2 gets neither mark, claimed or
        // not.
        cell->SetInfo(std::to_string(entry.Day), entry.IsEarned, login + 1 == entry.Day, login == entry.Day, entry.ItemRewards);
        cell->evt_Claim.Add([this](int day, std::vector<ItemReward> rewards) { ClaimDaily(day, rewards); });
        listDayItem.push_back(cell);
    }
    if (noticeClaimDaily) noticeClaimDaily->SetActive(HomeController::IsDailyRewardWaiting(userInfo, listDayReward));
}

void DailyRewardController::ClaimDaily(int p_Day, const std::vector<ItemReward>& p_Items) {
    if (noticeClaimDaily) noticeClaimDaily->SetActive(false);
    // The day is marked claimed with its rewards as one change (the reward popup credits them).
    SaveData& save = *SaveData::Instance();
    save.AsOneChange("claim of day " + std::to_string(p_Day), [&] {
        save.ClaimDailyReward(p_Day);
        UIManager::Instance()->SetRewardInfo(p_Items);
    });
    // Updatestatus flips marks instead of setting them, so it must run once per claim: the claimed
    // mark goes on and the live button goes off.
    for (DailyRewardIdentify* cell : listDayItem)
        if (cell->day == p_Day) cell->Updatestatus(true, false, true);
}
