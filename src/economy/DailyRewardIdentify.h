#pragma once
// One day of the daily calendar: its title, its rewards, the claimed, today and tomorrow marks,
// and the claim button, which is live only on today's unclaimed day.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Button;
class Text;

class DailyRewardIdentify : public Component {
public:
    static constexpr float ITEM_SCALE = 1.3f;  // the reward views are shown this much larger

    bool IsLongTitle = false;        // "Day 3" instead of "3"
    bool IsAlwayShowReward = false;  // show the rewards of days that are neither past, today nor tomorrow
    Text* txt_Day = nullptr;
    GameObject* item_Parent = nullptr;
    GameObject* obj_Cleared = nullptr;
    GameObject* obj_Today = nullptr;
    GameObject* obj_NextDay = nullptr;
    GameObject* obj_Focus = nullptr;
    Button* btn_Claim = nullptr;
    ImageType m_ItemIconSize = ImageType::Medium_128;
    ImageType m_SkinIconSize = ImageType::Large_256;
    Event<int, std::vector<ItemReward>> evt_Claim;
    int day = 0;
    std::vector<ItemReward> items;

    void Start() override;

    void SetInfo(const std::string& p_Day, bool p_IsCleared, bool p_IsNextDay, bool p_IsFocus,
                 const std::vector<ItemReward>& p_Items);
    // Each true argument flips its mark: claimed shown/hidden, tomorrow shown/hidden, the claim
    // button live/not live.
    void Updatestatus(bool p_ChangeCleared, bool p_ChangeNextDay, bool p_ChangeFocus);
    void ClaimDay();

private:
    void AddItemViews();
    void SpreadViews(const std::vector<GameObject*>& views) const;
};
