/*
 * Start registers the home pictures with the scene transitions, then reads the save once to set
 * the buttons and the badge. OnEnable raises evt_BackHome only after Start has set IsInit, so the
 * first showing stays silent.
 */
#include "ui/HomeController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/SceneTransititonManager.h"
// Last: the store's statement helpers declare a free function named Text.
#include "persistence/SaveData.h"

bool HomeController::IsDailyRewardWaiting(const UserInfo& p_User, const std::vector<RewardDay>& p_Days) {
    int day = p_User.LoginTimes;
    // LoginTimes counts from 1 while the list counts from 0: with 7 days, login 7 reads index 6,
    // and 0 or 8 means nothing waits.
    if (day < 1 || day > static_cast<int>(p_Days.size())) return false;
    return !p_Days[static_cast<size_t>(day - 1)].IsEarned;
}

void HomeController::Start() {
    IsInit = true;
    ApplyBackground();
    ReadSaveAndUpdateButtons();
}

void HomeController::ApplyBackground() {
    auto* transitions = SceneTransititonManager::Instance();
    if (!transitions) return;
    // The pictures must be in the shared list before ApplyBackground is called on it.
    for (Image* image : m_BackgroundInHome) transitions->m_BackgroundsInScene.emplace_back(image);
    transitions->ApplyBackground();
}

void HomeController::ReadSaveAndUpdateButtons() {
    SaveData* save = SaveData::Instance();
    UserInfo user;
    std::vector<Level> levels;
    std::vector<RewardDay> days;
    std::vector<ItemReward> segments;
    // All four reads finish before a button is touched, so a failure in the last one leaves no
    // half-updated screen.
    try {
        user = save->GetUserInfo();
        levels = save->GetLevel();
        days = save->GetAllItemRewardDay();
        segments = save->GetGachaData();
    } catch (const std::exception& ex) {
        // The buttons stay as built: an unreadable save must not empty the home screen.
        Log::Error(std::string("Home screen could not read the save: ") + ex.what());
        return;
    }
    if (btn_Level && levels.empty()) btn_Level->SetActive(false);
    if (btn_DailyReward && days.empty()) btn_DailyReward->SetActive(false);
    if (btn_Gacha && segments.empty()) btn_Gacha->SetActive(false);
    if (noticeClaimDaily) noticeClaimDaily->SetActive(IsDailyRewardWaiting(user, days));
}

void HomeController::OnEnable() {
    if (IsInit) evt_BackHome.Invoke();
}
