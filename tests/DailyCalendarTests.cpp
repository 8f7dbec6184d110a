// The daily calendar on the real home screen, driven by the login-day count of the start-up:
// today's reward claimable once, tomorrow marked, missed days never claimable, nothing beyond the
// last day, and a claim that survives a restart.
#include <gtest/gtest.h>

#include "HomeEconomyFixture.h"
#include "economy/DailyRewardController.h"
#include "economy/DailyRewardIdentify.h"
#include "engine/Button.h"
#include "ui/ButtonCustom.h"
#include "engine/GameObject.h"
#include "progression/RewardItemIdentify.h"
#include "scenes/DailyScreen.h"

namespace {

// OpenOnDay has to come first, because Notice, Day and Claimable use the calendar pointer without
// a null check. A test that calls Relaunch looks the controller up again before it uses them.
class Calendar : public HomeEconomy {
protected:
    DailyRewardController* calendar = nullptr;

    // The home screen on login day `day` (the boot counted day 1; later days as the clock would).
    void OpenOnDay(int day) {
        // ASSERT macros need a function that returns void, so the controller is handed over
        // through the member instead of a return value.
        ASSERT_TRUE(BootHome());
        // The day is written before the screen opens, so the calendar comes up on it. The saved
        // login time is passed back unchanged.
        if (day != 1) SaveData::Instance()->UpdateLoginTime(day, SaveData::Instance()->GetUserInfo().Time);
        Open(UIID::Daily);
        calendar = world->FindFirst<DailyRewardController>();
        ASSERT_NE(calendar, nullptr);
        // Day() indexes without a bounds check, so a list of another length has to stop here.
        ASSERT_EQ(calendar->listDayItem.size(), 7u);
    }
    bool Notice() { return calendar->noticeClaimDaily && calendar->noticeClaimDaily->activeSelf(); }
    // Days count from 1 and the list from 0: Day(7) reads index 6. Only 1 to 7 are valid, as 0
    // would turn into a huge index.
    DailyRewardIdentify* Day(int day) { return calendar->listDayItem[static_cast<size_t>(day - 1)]; }
    // A null object counts as off, so a cell that lacks the part passes an EXPECT_FALSE.
    static bool On(GameObject* o) { return o && o->activeSelf(); }
    // Reports the number each cell holds and not its place in the list, so comparing with {3}
    // checks the live button and the cell's numbering together.
    std::vector<int> Claimable() {
        std::vector<int> days;
        for (DailyRewardIdentify* cell : calendar->listDayItem)
            if (cell->btn_Claim->interactable) days.push_back(cell->day);
        return days;
    }
};

TEST_F(Calendar, OnTheFirstDayItIsTodayTomorrowIsMarkedAndTheRestKeepTheirRewardsHidden) {
    OpenOnDay(1);
    EXPECT_EQ(Claimable(), std::vector<int>{1});
    EXPECT_TRUE(On(Day(1)->obj_Today));
    EXPECT_TRUE(On(Day(1)->obj_Focus));
    EXPECT_TRUE(On(Day(1)->item_Parent));
    EXPECT_EQ(Day(1)->txt_Day->text, "Day 1");
    EXPECT_TRUE(On(Day(2)->obj_NextDay));
    EXPECT_TRUE(On(Day(2)->item_Parent));
    EXPECT_FALSE(On(Day(2)->obj_Today));
    for (int d = 3; d <= 6; ++d) EXPECT_FALSE(On(Day(d)->obj_NextDay) || On(Day(d)->obj_Today)) << "day " << d;
    // The last day uses the larger cell and always shows its prize: a skin, labelled "Skin", and gold.
    EXPECT_EQ(Day(7)->gameObject()->parent(), calendar->lastDay_Parent);
    EXPECT_TRUE(On(Day(7)->item_Parent));
    std::vector<RewardItemIdentify*> prizes;
    Day(7)->item_Parent->GetComponentsInChildren(prizes);
    // The size is asserted because the next lines index the list. The prizes are told apart by
    // position, so the skin has to come before the gold.
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0]->txt_RewardValues->text, "Skin");
    EXPECT_EQ(prizes[1]->txt_RewardValues->text, "1000");
    EXPECT_TRUE(Notice());
}

TEST_F(Calendar, AClaimCreditsTheDayOnceAndSurvivesARestart) {
    OpenOnDay(1);
    // Day 1 pays 100 gold: a balance of 50 has to become 150, and still be 150 after the second
    // press.
    const Money before = Balance();
    Day(1)->btn_Claim->OnPointerClick();
    EXPECT_FALSE(Notice());
    EXPECT_TRUE(Shown(UIID::Reward));
    EXPECT_TRUE(On(Day(1)->obj_Cleared));
    EXPECT_FALSE(Day(1)->btn_Claim->interactable);
    EXPECT_TRUE(SaveData::Instance()->GetAllItemRewardDay()[0].IsEarned);
    Run(2.f);
    EXPECT_EQ(Balance().Gold, before.Gold + 100);

    Day(1)->btn_Claim->OnPointerClick();  // a second press is not heard
    Run(2.f);
    EXPECT_EQ(Balance().Gold, before.Gold + 100);

    // From here the cleared mark can come only from what the claim saved, since the controller is
    // found anew after the restart.
    ASSERT_TRUE(Relaunch());
    Open(UIID::Daily);
    calendar = world->FindFirst<DailyRewardController>();
    EXPECT_TRUE(On(Day(1)->obj_Cleared));
    EXPECT_TRUE(Claimable().empty());
    EXPECT_FALSE(Notice());
}

// The day is marked claimed with its reward: when the reward cannot be saved, the day waits still.
TEST_F(Calendar, AClaimWhoseRewardCannotBeSavedLeavesTheDayToClaim) {
    OpenOnDay(1);
    const Money before = Balance();
    {
        // The inner block closes this second connection before the press, so it holds no lock by
        // then. The trigger stays in the database file.
        SQLite::Database db(UserDb(), SQLite::OPEN_READWRITE);
        // ABORT undoes only the failing UPDATE and leaves earlier writes of an open transaction
        // standing. The day stays unclaimed only if the claim rolls back its own mark or has not
        // written it yet.
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Money BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_THROW(Day(1)->btn_Claim->OnPointerClick(), SQLite::Exception);
    EXPECT_FALSE(SaveData::Instance()->GetAllItemRewardDay()[0].IsEarned);
    EXPECT_EQ(Balance(), before);
}

TEST_F(Calendar, MissedDaysAndDaysBeyondTheCalendarAreNeverClaimable) {
    // Days 1 and 2 were missed: they are neither claimable nor shown as cleared, and the notice
    // stands for day 3 alone.
    OpenOnDay(3);
    EXPECT_EQ(Claimable(), std::vector<int>{3});
    EXPECT_FALSE(On(Day(1)->obj_Cleared));
    EXPECT_FALSE(On(Day(2)->obj_Cleared));
    EXPECT_TRUE(On(Day(4)->obj_NextDay));
    EXPECT_TRUE(Notice());

    ASSERT_TRUE(Relaunch());
    // Day 8 is one past the last cell, so no cell may be today's and the notice must be off,
    // although no day was ever claimed.
    SaveData::Instance()->UpdateLoginTime(8, SaveData::Instance()->GetUserInfo().Time);
    Open(UIID::Daily);
    calendar = world->FindFirst<DailyRewardController>();
    EXPECT_TRUE(Claimable().empty());
    EXPECT_FALSE(Notice());
    for (DailyRewardIdentify* cell : calendar->listDayItem) EXPECT_FALSE(On(cell->obj_Today)) << "day " << cell->day;
}

TEST(CalendarDay, AFarDaysRewardsShowOnlyWhenItsCellAlwaysShowsThem) {
    World world;
    DailyRewardIdentify* cell = nullptr;
    world.BuildScene("day", [&](Scene& s) {
        GameObject* grid = s.CreateObject("Days");
        grid->transform.isRect = true;
        cell = DailyScreen::DayCell(grid)->GetComponent<DailyRewardIdentify>();
    });
    struct Case {
        bool cleared, next, focus, always, shown;
    };
    // Rewards show when at least one of the four flags is set. The first case sets none, and each
    // of the others sets exactly one.
    const Case cases[] = {{false, false, false, false, false}, {false, false, false, true, true}, {true, false, false, false, true},
                          {false, true, false, false, true},   {false, false, true, false, true}};
    for (const Case& c : cases) {
        cell->IsAlwayShowReward = c.always;
        cell->SetInfo("4", c.cleared, c.next, c.focus, {});
        EXPECT_EQ(cell->item_Parent->activeSelf(), c.shown) << c.cleared << c.next << c.focus << c.always;
        // Only the last case, in focus and not cleared, gives a live button. Always showing the
        // reward does not make the day claimable.
        EXPECT_EQ(cell->btn_Claim->interactable, c.focus && !c.cleared);
        EXPECT_EQ(cell->day, 4);
    }
}

}  // namespace
