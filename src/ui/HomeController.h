#pragma once
// The home screen's own start-up: it puts the chosen background theme on the home pictures, hides
// the buttons whose screen would be empty (no levels, no calendar days, no wheel segments), shows
// the badge on the calendar button while today's reward waits, and on every return to the home
// screen makes the next level to play the current one.
#include <vector>

#include "core/Records.h"
#include "engine/Component.h"
#include "engine/Event.h"

class Image;

class HomeController : public Component {
public:
    GameObject* btn_Gacha = nullptr;
    GameObject* btn_DailyReward = nullptr;
    GameObject* btn_Level = nullptr;
    GameObject* noticeClaimDaily = nullptr;
    std::vector<Image*> m_BackgroundInHome;
    bool IsInit = false;
    // Raised on every return to the home screen after the first; the scene wires it to the level
    // catalogue and the game controller, which make the next level to play the current one.
    Event<> evt_BackHome;

    void Start() override;
    void OnEnable() override;

    // Today's reward waits: the login day is on the calendar and not yet claimed.
    static bool IsDailyRewardWaiting(const UserInfo& p_User, const std::vector<RewardDay>& p_Days);

private:
    void ApplyBackground();
    void ReadSaveAndUpdateButtons();
};
