/*
 * Drives the game controller through whole games on a small scene and checks its countdown, stars,
 * level choice, rewards and stored scores. A test fills in a BoardSetup first, because the
 * GameFixture constructor stores the preferences and globals and then builds the scene from them.
 * Time moves only when the test steps frames of 1/64 s, so moments can be checked to the exact
 * frame. Taps change the score on the grid, and the controller's stars, events and preferences are
 * then compared with it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

using namespace quillo_test;

namespace {

// The controller looks levels up by ID, not by place in the list. A number the list lacks gives a
// default Level.
BoardSetup LevelGame(std::vector<Level> levels, int currentLevel = 1) {
    BoardSetup setup;
    setup.mode = GameMode::Level;
    setup.levels = std::move(levels);
    setup.currentLevel = currentLevel;
    return setup;
}

// Pops the whole lit stage and waits until the next one is lit.
void ClearStage(GameFixture& fx) {
    // SequenceOrder returns a copy taken before the first tap, so the loop is not disturbed as
    // bubbles stop being lit. Each tap also runs one frame.
    for (BubbleController* bubble : fx.SequenceOrder()) fx.Tap(bubble);
    // Returning earlier would let the caller read the score or tap while the finish routine is
    // still running.
    ASSERT_TRUE(fx.RunUntil([&] { return fx.grid->c_Finish == NO_ROUTINE && !fx.grid->isErrorOn; }));
}

}  // namespace

TEST(GameController, StartCountdownStartsTheGameOnTime) {
    // 0.5 s before the first value, then one second per value down to "Start".
    struct Case { float first; float startsAt; };
    // A first value of 1 takes 0.5 s of lead, 1 s for "1" and 1 s for "Start", which makes 2.5 s;
    // a first value of 3 adds two more seconds.
    for (Case c : {Case{1, 2.5f}, {3, 4.5f}}) {
        BoardSetup setup;
        setup.countdownStart = c.first;
        GameFixture fx(setup);
        int startFrame = static_cast<int>(c.startsAt / DT);
        fx.Step(31);
        EXPECT_EQ(fx.CueCount(AUDIO_NAME::COUNTDOWN), 0);
        fx.Step();  // 0.5 s: the first value, with its cue
        EXPECT_EQ(fx.CueCount(AUDIO_NAME::COUNTDOWN), 1);
        // 32 frames have run, so this stops one frame short of the start: for 2.5 s the start is
        // frame 160, and 32 + 127 = 159.
        fx.Step(startFrame - 33);
        EXPECT_TRUE(fx.Lit().empty()) << c.first;
        EXPECT_TRUE(fx.grid->isErrorOn) << c.first;
        fx.Step();
        EXPECT_EQ(fx.Lit().size(), 5u) << c.first;
        EXPECT_EQ(fx.game->State, State::NORMAL) << c.first;
    }
}

TEST(GameController, CountdownShowsTheShortestNumber) {
    EXPECT_EQ(GameManager::CountdownText(3.0f), "3");
    EXPECT_EQ(GameManager::CountdownText(1.0f), "1");
    EXPECT_EQ(GameManager::CountdownText(2.5f), "2.5");
    EXPECT_EQ(GameManager::CountdownText(0.0f), "0");
}

TEST(GameController, LeavingDuringTheCountdownStopsTheGame) {
    GameFixture fx;
    fx.RunFor(1.0f);
    fx.grid->score = 4;  // whatever is on the board is kept as the best
    fx.game->OnExit();
    EXPECT_EQ(fx.game->c_Countdown, NO_ROUTINE);
    // The start was due at 2.5 s, so five more seconds would light the board if the countdown had
    // survived.
    fx.RunFor(5.0f);
    EXPECT_TRUE(fx.Lit().empty());
    EXPECT_EQ(Preferences::GetInt("HighScore_Freeplay", 0), 4);
}

TEST(GameController, StarsFollowThresholdsThreeThreeSix) {
    // With 300 s on the timer the level cannot run out during the six clears, so the end comes
    // from the direct OnEndgame call.
    GameFixture fx(LevelGame({MakeLevel(1, 300, {3, 3, 6})}));
    GameState outcome = GameState::None;
    int stars = -1;
    fx.game->evt_LevelEnded.Add([&](GameState state, int total) { outcome = state, stars = total; });
    fx.PlayUntilLit();
    // curStar stops at 2, and the third star is held by IsGainAllStar. One clear gives at most one
    // star, which is why two equal thresholds of 3 are met at scores 3 and 4.
    struct After { int curStar; bool all; };
    // Scores 1..6: the first star at 3, the second at the next clear (4), the third at 6.
    const After expected[] = {{0, false}, {0, false}, {1, false}, {2, false}, {2, false}, {2, true}};
    for (int score = 1; score <= 6; ++score) {
        ClearStage(fx);
        ASSERT_EQ(fx.grid->score, score);
        EXPECT_EQ(fx.game->curStar, expected[score - 1].curStar) << score;
        EXPECT_EQ(fx.game->IsGainAllStar, expected[score - 1].all) << score;
    }
    fx.game->OnEndgame();
    EXPECT_EQ(outcome, GameState::Win);
    EXPECT_EQ(stars, 3);
    EXPECT_EQ(fx.game->State, State::PAUSE);
}

TEST(GameController, LevelTimerEndDecidesWinOrLossFromTheStars) {
    struct Case { int clears; GameState outcome; int stars; };
    // With thresholds 1, 2 and 3, every clear earns a star, and a single star would already be
    // enough to avoid the loss shown for zero clears.
    for (Case c : {Case{0, GameState::Lose, 0}, {2, GameState::Win, 2}, {3, GameState::Win, 3}}) {
        GameFixture fx(LevelGame({MakeLevel(1, 8, {1, 2, 3})}));
        GameState outcome = GameState::None;
        int stars = -1, ends = 0;
        fx.game->evt_LevelEnded.Add([&](GameState state, int total) { outcome = state, stars = total, ++ends; });
        fx.PlayUntilLit();
        for (int i = 0; i < c.clears; ++i) ClearStage(fx);
        // The limit of 12 s outlasts the 8 s level, so the timer has time to end the game.
        ASSERT_TRUE(fx.RunUntil([&] { return ends > 0; }, 12)) << c.clears;
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(outcome, c.outcome) << c.clears;
        EXPECT_EQ(stars, c.stars) << c.clears;
        // This value is static and outlives the controller; the next game reads it to decide what
        // a replay means.
        EXPECT_EQ(GameManager::s_LastGameState, c.outcome);
    }
}

TEST(GameController, LevelErrorCostsOnePointNeverBelowZero) {
    GameFixture fx(LevelGame({MakeLevel(1, 300, {2, 4, 6})}));
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    fx.PlayUntilLit();
    // Tapping an unlit bubble is the mistake. The score is 0 here, so the penalty must leave it at
    // 0.
    fx.Tap(fx.Unlit()[0]);
    EXPECT_EQ(*errors, 1);
    EXPECT_EQ(fx.grid->score, 0);
    ASSERT_TRUE(fx.RunUntil([&] { return !fx.grid->isErrorOn; }));
    EXPECT_EQ(fx.Lit().size(), 5u);  // the error reset ran and relit the stage
    EXPECT_EQ(fx.CueCount(AUDIO_NAME::FAILED), 1);

    ClearStage(fx);
    ClearStage(fx);
    ASSERT_EQ(fx.grid->score, 2);
    // Two clears reach the first threshold of 2. The mistake below drops the score to 1, under
    // that threshold again.
    ASSERT_EQ(fx.game->curStar, 1);
    fx.Tap(fx.Unlit()[0]);
    EXPECT_EQ(fx.grid->score, 1);
    EXPECT_EQ(fx.game->curStar, 1);  // a star gained stays gained
    EXPECT_EQ(Preferences::GetInt("HighScore_Level1", 0), 2);  // stored before the drop
}

TEST(GameController, LevelAboveTenPlaysAnEarlyLevelsRulesUnderItsOwnNumber) {
    std::vector<Level> levels;
    // The time limit encodes the ID, so the timer reveals whose rules are in play: drawing level 7
    // gives 47 s.
    for (int id = 1; id <= 11; ++id) levels.push_back(MakeLevel(id, 40.0f + id, {1, 2, 3}));
    GameFixture fx(LevelGame(levels, 11));
    // The draw happened while the fixture was building the scene, so it is read here before
    // anything can draw again.
    int drawn = GlobalVariable::g_CurrentRandomLevel;
    EXPECT_EQ(GlobalVariable::g_CurrentLevel, 11);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 9);
    ASSERT_FALSE(fx.game->asked.empty());
    EXPECT_EQ(fx.game->asked.front(), drawn);
    EXPECT_EQ(fx.game->CurrentLevel.ID, drawn);

    fx.PlayUntilLit();
    EXPECT_FLOAT_EQ(fx.widget->startValue, 40.0f + drawn);
    ClearStage(fx);
    EXPECT_EQ(Preferences::GetInt("HighScore_Level11", 0), 1);
    // The drawn number is at most 9, so this key can never be the level 11 key checked above.
    EXPECT_FALSE(Preferences::HasKey("HighScore_Level" + std::to_string(drawn)));
}

TEST(GameController, LevelDrawsAreOneToNine) {
    // The empty catalogue makes lookups return a default Level, which is enough because only the
    // drawn number matters here.
    GameFixture fx(LevelGame({}, 14));
    // Slots 0 and 10 lie just outside the allowed range, to catch a draw that is off by one.
    // Anything further out makes at() throw.
    std::vector<int> seen(11, 0);
    for (uint32_t seed = 0; seed < 60; ++seed) {
        Random::Seed(seed);
        fx.game->Init();
        EXPECT_EQ(GlobalVariable::g_CurrentLevel, 14);
        ++seen.at(static_cast<size_t>(GlobalVariable::g_CurrentRandomLevel));
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[10], 0);
    for (int level = 1; level <= 9; ++level) EXPECT_GT(seen[static_cast<size_t>(level)], 0) << level;
}

// A replay request is used up by the start it causes, won or not.
TEST(GameController, ReplayAfterAWinStepsBackToTheWonLevel) {
    struct Case { bool restart; GameState last; int playedLevel; bool flagAfter; };
    // The stored level is 5 in all three cases. Only a replay after a win plays 5 - 1 = 4; a
    // replay after a loss, or a start without a replay request, stays on 5.
    for (Case c : {Case{true, GameState::Win, 4, false}, {true, GameState::Lose, 5, false}, {false, GameState::Win, 5, false}}) {
        std::vector<Level> levels{MakeLevel(4, 30, {1, 2, 3}), MakeLevel(5, 30, {1, 2, 3})};
        BoardSetup setup = LevelGame(levels, 5);
        setup.restartFlag = c.restart;
        setup.lastGameState = c.last;
        GameFixture fx(setup);
        EXPECT_EQ(GlobalVariable::g_CurrentLevel, c.playedLevel);
        EXPECT_EQ(fx.game->CurrentLevel.ID, c.playedLevel);
        EXPECT_EQ(GlobalVariable::g_IsRestartGame, c.flagAfter);
    }
}

TEST(GameController, RewardOrderNeverRunsPastTheList) {
    BoardSetup setup;
    setup.rewards = {SkinName::Frog, SkinName::Crab};
    GameFixture fx(setup);
    EXPECT_EQ(fx.game->GetReward(), SkinName::Frog);
    // Three of five fragments leave the position where it is; only a full count moves on to the
    // next reward.
    fx.game->UpdateReward(3, 5);  // fragment not complete
    EXPECT_EQ(fx.game->GetReward(), SkinName::Frog);
    fx.game->UpdateReward(5, 5);
    EXPECT_EQ(fx.game->GetReward(), SkinName::Crab);
    fx.game->UpdateReward(5, 5);
    EXPECT_EQ(fx.game->GetReward(), SkinName::None);
    fx.game->UpdateReward(5, 5);
    // The position stops at 2, the size of the list, even though a third full count came after the
    // last reward.
    EXPECT_EQ(Preferences::GetInt("CurReward", -1), 2);
    Preferences::SetInt("CurReward", 7);  // a damaged stored position
    EXPECT_EQ(fx.game->GetReward(), SkinName::None);
}

TEST(GameController, CanPlayOnlyOnAPlayableStageOutsideHomeAndPause) {
    GameFixture fx;
    struct Case { UIID ui; State state; bool canPlay; };
    for (Case c : {Case{UIID::GamePlay, State::NORMAL, true}, {UIID::Home, State::NORMAL, false},
                   {UIID::Pause, State::NORMAL, false}, {UIID::GamePlay, State::SPAWNING, false},
                   {UIID::None, State::NORMAL, true}}) {
        // The screen and the state are set directly and no frame runs before the check, so the
        // start countdown cannot change them.
        GlobalVariable::g_CurrentUI = c.ui;
        fx.game->State = c.state;
        EXPECT_EQ(fx.game->IsCanPlay(), c.canPlay) << static_cast<int>(c.ui) << "/" << static_cast<int>(c.state);
    }
}

TEST(GameController, CountdownShowsEachValueOnTime) {
    BoardSetup setup;
    setup.countdownStart = 3;
    GameFixture fx(setup);
    Text* text = fx.ui->countdownText;
    ASSERT_NE(text, nullptr);
    std::vector<std::pair<int, std::string>> shown;  // (frame, text) whenever the text changes
    std::string last = text->text;
    int enabledFrom = -1, disabledAt = -1, litAt = -1;
    // 300 frames reach past frame 288, where the game starts.
    for (int frame = 1; frame <= 300; ++frame) {
        fx.Step();
        // The assignment inside the call records the new text and remembers it at once, so a text
        // gets one entry, at the frame where it first appears.
        if (text->text != last) shown.emplace_back(frame, last = text->text);
        if (enabledFrom < 0 && text->enabled()) enabledFrom = frame;
        // The text starts out disabled, so its switching off counts only after it has been seen
        // enabled.
        if (enabledFrom > 0 && disabledAt < 0 && !text->enabled()) disabledAt = frame;
        if (litAt < 0 && !fx.Lit().empty()) litAt = frame;
    }
    // 64 frames a second: 3 at 0.5 s, 2 at 1.5 s, 1 at 2.5 s, "Start" at 3.5 s, the game at 4.5 s.
    EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{32, "3"}, {96, "2"}, {160, "1"}, {224, "Start"}}));
    EXPECT_EQ(enabledFrom, 32);
    EXPECT_EQ(disabledAt, 288);
    EXPECT_EQ(litAt, 288);
}
