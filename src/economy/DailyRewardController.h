#pragma once
// The daily reward calendar: one cell per day of the calendar table, today's reward claimable
// once through the reward popup, driven by the login-day count of the start-up. The calendar does
// not repeat, and a missed day stays missed. It also carries the designer's calendar; the designer
// tool's step that writes it into the template is RewardAuthoring::InitDBForDailyReward.
#include <functional>
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"

class DailyRewardIdentify;

class DailyRewardController : public Component {
public:
    // A cell template builds one copy of itself under the given container and returns it.
    using Template = std::function<GameObject*(GameObject* parent)>;

    // Designer data: the calendar, days numbered 1..N in order, one or more rewards a day.
    std::vector<RewardDay> listReward;
    Template pre_Day;
    GameObject* listDayParent = nullptr;
    Template pre_LastDay;  // the larger cell of the last day
    GameObject* lastDay_Parent = nullptr;
    GameObject* noticeClaimDaily = nullptr;  // shown while today's reward waits (the home badge's rule)
    std::vector<RewardDay> listRewardDay;
    std::vector<DailyRewardIdentify*> listDayItem;
    UserInfo userInfo;

    void Start() override;

    void SetData(const std::vector<RewardDay>& listDayReward);
    void ClaimDaily(int p_Day, const std::vector<ItemReward>& p_Items);
};
