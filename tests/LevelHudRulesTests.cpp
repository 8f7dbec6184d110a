// The in-game display's rules in the real game scene: the Level panel's numbers, timer, markers
// and bar, the Memory label and the pace of the Memory sequence.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "art/Icons.h"
#include "engine/FeedbackPlayer.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "gameplay/BubbleController.h"
#include "gameplay/MemoryMode.h"
#include "gameplay/TimeCountdown.h"
#include "gameplay/UI_Ingame.h"

namespace {

// Compares the marker's sprite with the earned star picture. The marker must carry an Image, as
// the result of GetComponent is used without a check.
bool Earned(GameObject* marker) { return marker->GetComponent<Image>()->sprite == Icons::Star(true); }

// Collects the bubbles that are FULL at this moment, in grid order. The list is a snapshot, so
// callers that wait for a change call it again each frame.
std::vector<BubbleController*> Lit(GridManager* grid) {
    std::vector<BubbleController*> lit;
    for (auto* b : grid->bubbleCollection)
        if (b->status == BubbleState::FULL) lit.push_back(b);
    return lit;
}

TEST(LevelPanel, ShowsTheLevelTheNextAndTheStartingTimeFromTheFirstFrame) {
    GameSceneFixture f(GameMode::Level, SkinName::Rabit, SkinName::Background_1, 4);  // level 4: 22 s
    auto* ui = UI_Ingame::Instance();
    auto* timer = f.world.FindFirst<TimeCountdown>();
    f.world.Step(1.0f / 60);
    for (float t : {0.0f, 2.0f}) {  // the first frame, and in the middle of the 3-2-1
        SCOPED_TRACE(t);
        // The runs add up: the second pass continues from the first, so its checks fall about two
        // seconds into the countdown.
        f.Run(t);
        EXPECT_EQ(ui->m_CurrentLevel->text, "4");
        EXPECT_EQ(ui->m_TargetLevel->text, "5");
        EXPECT_TRUE(timer->gameObject()->activeInHierarchy());
        // Only the first two characters are compared, so whatever follows the whole seconds does
        // not matter.
        EXPECT_EQ(timer->countdownText->text.substr(0, 2), "22");
    }
}

TEST(LevelPanel, MarkersLookUnearnedUntilTheirStarIsWonAndTheBarRunsToTheThirdThreshold) {
    GameSceneFixture f(GameMode::Level, SkinName::Rabit);  // level 1: thresholds 4, 5, 7
    auto* ui = UI_Ingame::Instance();
    ASSERT_TRUE(f.RunUntil([&] { return !Lit(f.grid).empty() && f.game->State == State::NORMAL; }, 8.0f));
    ASSERT_TRUE(ui->lst_Stars[0]->activeSelf());
    EXPECT_FALSE(Earned(ui->lst_Stars[0]));

    Autoplayer* player = f.Autoplay();
    ASSERT_TRUE(f.RunUntil([&] { return f.grid->score >= 1; }, 10.0f));  // a stage cleared
    // The player is stopped so that the score holds still while the bar catches up during the next
    // 0.6 seconds. The bar is then score / 7: a score of 1 gives about 0.143.
    player->SetEnabled(false);
    f.Run(0.6f);
    EXPECT_NEAR(ui->m_LevelSlider->value(), static_cast<float>(f.grid->score) / 7, 1e-4f);

    // A score of 4 is exactly the first threshold, so reaching it is enough, and it is one short
    // of the second threshold, 5, whose marker must stay unearned.
    f.grid->score = 4;
    ASSERT_TRUE(f.game->CheckGainStar());
    EXPECT_TRUE(Earned(ui->lst_Stars[0])) << "the first star is won";
    ASSERT_TRUE(ui->lst_Stars[1]->activeSelf());
    EXPECT_FALSE(Earned(ui->lst_Stars[1]));
    EXPECT_TRUE(ui->lst_Stars[0]->GetComponentInChildren<FeedbackPlayer>(true)->IsPlaying());
}

TEST(LevelPanel, ThresholdsOfALevelWithoutARecordComeFromTheDrawnLevel) {
    GameSceneFixture f(GameMode::Level, SkinName::Rabit);
    // A blank level has no rules of its own, so the thresholds must come from the drawn level
    // instead. The index starts at zero: 2 asks for the third threshold, 8, and 1 for the second,
    // 6.
    f.game->CurrentLevel = Level{};
    GlobalVariable::g_CurrentRandomLevel = 4;  // level 4: 4, 6, 8
    EXPECT_EQ(f.game->GetLevelRequireScore(2), 8);
    EXPECT_EQ(f.game->GetLevelRequireScore(1), 6);
}

TEST(MemoryGame, LabelSaysLevelAndTheSequenceLightsOneDelayApart) {
    GameSceneFixture f(GameMode::Memory, SkinName::Rabit);
    const float delay = f.game->m_MemoryMode->p_WaitBubble.seconds;
    ASSERT_TRUE(f.RunUntil([&] { return f.game->State == State::SPAWNING; }, 8.0f));
    EXPECT_EQ(UI_Ingame::Instance()->lb_Score->text, "LEVEL");
    std::vector<float> lit;  // seconds after the sequence began at which each bubble lit
    float t = 0;
    size_t seen = 0;
    // The second bubble is due after two delays, so three delays and a little more leave room for
    // it.
    while (t < 3 * delay + 0.1f) {
        f.world.Step(1.0f / 60);
        t += 1.0f / 60;
        size_t now = Lit(f.grid).size();
        // Adds one time for each bubble newly lit in this frame; two lighting together would get
        // the same time and fail the spacing check below.
        for (; seen < now; ++seen) lit.push_back(t);
    }
    ASSERT_GE(lit.size(), 2u);
    // Times are read once per frame of 1/60 s, so a change may be noticed up to a frame late; one
    // and a half frames allow for that.
    EXPECT_NEAR(lit[0], delay, 1.5f / 60) << "the first bubble waits one delay";
    EXPECT_NEAR(lit[1] - lit[0], delay, 1.5f / 60) << "then one delay apart";
}

}  // namespace
