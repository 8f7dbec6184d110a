// The spin wheel: which segment a landing angle gives, and a spin on the real home screen (the
// spin shown paid at once and saved with its prize at rest, the warning for no spins or a press
// during a spin).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "HomeEconomyFixture.h"
#include "economy/GachaRewardController.h"
#include "engine/Button.h"
#include "ui/ButtonCustom.h"
#include "engine/Tweens.h"

namespace {

// Segment k is centred on k times the segment width, so its window reaches half a width to either
// side. With 8 segments of 45 degrees, 22 is still nearest to centre 0, while 23 is nearer to 45
// and gives segment 1. From 338 on, the nearest centre is 360, which wraps round to segment 0.
TEST(WheelLanding, EachWholeDegreeGivesTheSegmentWhoseCentreIsNearest) {
    struct Case {
        int segments;
        float angle;
        int segment;
    };
    // An angle exactly halfway between two centres goes to the higher one: with 6 segments, 30
    // lies between 0 and 60 and gives 1, and 330 wraps to 0.
    const Case cases[] = {
        {8, 0, 0},   {8, 22, 0},  {8, 23, 1},  {8, 67, 1},  {8, 68, 2},  {8, 337, 7}, {8, 338, 0}, {8, 359, 0},
        {6, 0, 0},   {6, 29, 0},  {6, 30, 1},  {6, 89, 1},  {6, 90, 2},  {6, 329, 5}, {6, 330, 0}, {6, 359, 0},
        {1, 200, 0}, {3, 59, 0},  {3, 60, 1},  {3, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.segments) + " segments at " + std::to_string(c.angle));
        EXPECT_EQ(GachaRewardController::SegmentAt(c.angle, 360.f / c.segments, c.segments), c.segment);
    }
    // Over all 360 whole degrees each segment gets its fair window: 45 of 8, 60 of 6, 51 or 52 of 7.
    for (int n : {6, 7, 8}) {
        std::map<int, int> wins;
        for (int angle = 0; angle < 360; ++angle) ++wins[GachaRewardController::SegmentAt(static_cast<float>(angle), 360.f / n, n)];
        // The map holds just the segments that were hit, so a segment that never wins shows up
        // here and not in the loop below.
        ASSERT_EQ(static_cast<int>(wins.size()), n);
        for (auto [segment, degrees] : wins) EXPECT_NEAR(degrees, 360.0 / n, 1.0) << n << " segments, segment " << segment;
    }
}

class Wheel : public HomeEconomy {
protected:
    GachaRewardController* wheel = nullptr;
    // SetGachaCount is given the difference from the saved count, so it acts as an addition:
    // wanting 2 with 5 saved passes -3. The count is set before the popup opens, so that the popup
    // starts from it. A failed ASSERT leaves only this helper, not the calling test.
    void OpenWheel(int spins) {
        ASSERT_TRUE(BootHome());
        SaveData& save = *SaveData::Instance();
        save.SetGachaCount(spins - save.GetGachaCount());
        Open(UIID::Gacha);
        wheel = world->FindFirst<GachaRewardController>();
        ASSERT_NE(wheel, nullptr);
    }
};

TEST_F(Wheel, ASpinIsShownPaidAtOnceLandsOnItsAngleAndIsSavedWithThatSegmentsPrize) {
    OpenWheel(1);
    EXPECT_EQ(wheel->countTxt->text, "Count: 1");
    ASSERT_EQ(wheel->rewardItem.size(), 8u);
    const Money before = Balance();

    wheel->spinButton->OnPointerClick();
    EXPECT_EQ(wheel->count, 0);
    EXPECT_EQ(wheel->countTxt->text, "Count: 0");
    // The save pays for the spin with its prize: a game that dies while the wheel turns keeps it.
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 1);
    EXPECT_TRUE(wheel->isSpinning);
    EXPECT_FALSE(wheel->closeButton->interactable);
    // No frame has run since the press, so this is the angle the press itself chose. The wheel
    // must come back to it at the end of the turn.
    const float landing = wheel->wheel->localEulerAngles.z;
    EXPECT_EQ(landing, std::floor(landing));
    EXPECT_GE(landing, 0);
    EXPECT_LT(landing, 360);

    Run(wheel->m_Duration * 0.5f);
    EXPECT_FALSE(wheel->closeButton->interactable);
    EXPECT_GT(std::fabs(wheel->wheel->localEulerAngles.z - landing), 30.f) << "the wheel is still turning";
    EXPECT_FALSE(Shown(UIID::Reward));
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 1);
    EXPECT_EQ(Balance(), before);
    // The extra 0.1 s carries the run past the end of the turn, when the spin and its prize are
    // saved.
    Run(wheel->m_Duration * 0.5f + 0.1f);
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 0);

    EXPECT_FLOAT_EQ(wheel->wheel->localEulerAngles.z, landing);
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_TRUE(wheel->closeButton->interactable);
    EXPECT_TRUE(Shown(UIID::Reward));
    // 45 is 360 / 8. A landing of 100, for instance, is nearest to centre 90 and wins segment 2.
    const ItemReward& won = wheel->rewardItem[GachaRewardController::SegmentAt(landing, 45, 8)];
    EXPECT_EQ(wheel->reward.Type, won.Type);
    EXPECT_EQ(wheel->reward.Value, won.Value);
    Run(2.f);  // the popup credits what it shows
    Money expected = before;
    if (won.Type == ItemType::Gold) expected.Gold += std::stoi(won.Value);
    if (won.Type == ItemType::Diamond) expected.Diamond += std::stoi(won.Value);
    EXPECT_EQ(Balance(), expected);
    // Only a skin prize has to be unlocked; for other prizes the first half is true and the
    // balance check above covers them.
    EXPECT_TRUE(won.Type != ItemType::Skin || SaveData::Instance()->GetSkinByName(won.SkinValue).IsUnLock);
}

TEST_F(Wheel, NoSpinsLeftOrAPressDuringASpinOnlyWarns) {
    OpenWheel(2);
    wheel->spinButton->OnPointerClick();
    Run(0.3f);
    const float turning = wheel->wheel->localEulerAngles.z;
    wheel->spinButton->OnPointerClick();
    EXPECT_EQ(DialogText(), "Warning / You dont have spin times");
    // The shown count already lacks the turning spin, while the saved one stays at 2 until the
    // wheel stops.
    EXPECT_EQ(wheel->count, 1);
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 2) << "the turning spin is saved when it stops";
    EXPECT_EQ(Tweens::CountFor(wheel->wheel), 1) << "the wheel was not restarted";
    world->Step(FRAME);
    // The angle falls as the wheel turns, so one more frame must give a smaller value.
    EXPECT_LT(wheel->wheel->localEulerAngles.z, turning) << "it keeps turning the same way";
    Dialog()->btn_OK->OnPointerClick();
    Run(wheel->m_Duration);

    // The second spin, then none left.
    wheel->spinButton->OnPointerClick();
    Run(wheel->m_Duration + 0.2f);
    EXPECT_EQ(wheel->count, 0);
    const float rest = wheel->wheel->localEulerAngles.z;
    wheel->spinButton->OnPointerClick();
    EXPECT_EQ(DialogText(), "Warning / You dont have spin times");
    EXPECT_FALSE(wheel->isSpinning);
    EXPECT_EQ(wheel->wheel->localEulerAngles.z, rest);
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 0);
}

TEST_F(Wheel, TheFreeSpinButtonAddsOneSpinAPress) {
    OpenWheel(0);
    for (int press = 1; press <= 3; ++press) {
        wheel->dailySpin->OnPointerClick();
        // No frame runs between presses, so the label has to change within the press itself.
        EXPECT_EQ(wheel->countTxt->text, "Count: " + std::to_string(press));
    }
    EXPECT_EQ(SaveData::Instance()->GetGachaCount(), 3);
}

}  // namespace
