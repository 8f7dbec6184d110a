/*
 * Drives a countdown timer frame by frame and checks its start values, number formats, pausing,
 * stopping and the cues it rings in Level mode. Tests that run a countdown first take one step, so
 * that the timer's own start has run. Most results are read from the widget that shows the time,
 * the ticks from curTimeSec and the recorded cues.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

using namespace quillo_test;

namespace {
// A timer on its own (no game controller driving it), in the given mode.
BoardSetup TimerAlone(GameMode mode = GameMode::Challenge) {
    BoardSetup setup;
    setup.mode = mode;
    setup.withController = false;
    return setup;
}
}  // namespace

TEST(Timer, StartsFromItsDefaultOnlyWhenGivenZero) {
    GameFixture fx(TimerAlone());
    fx.Step();
    struct Case { float from; float startsAt; };
    // The cases share one timer, so the later starts also have to replace a countdown that is
    // still running.
    for (Case c : {Case{0, 11}, {7.5f, 7.5f}, {3, 3}}) {
        fx.timer->StartCountdown(c.from);
        EXPECT_TRUE(fx.widget->IsRunning());
        EXPECT_FLOAT_EQ(fx.widget->startValue, c.startsAt);
        EXPECT_FLOAT_EQ(fx.widget->currentTime, c.startsAt);
    }
}

TEST(Timer, FormatFollowsTheMode) {
    GameFixture fx(TimerAlone());
    struct Case { GameMode mode; const char* format; };
    for (Case c : {Case{GameMode::Freeplay, "00"}, {GameMode::Memory, "00"}, {GameMode::Challenge, "00.00"},
                   {GameMode::Level, "00.00"}}) {
        // The timer was built in Challenge mode, so a matching format shows that the argument
        // decides, not the setup.
        fx.timer->UpdateFormat(c.mode);
        EXPECT_EQ(fx.widget->format, c.format);
    }
}

TEST(Timer, ClearedCompletionCallsNothing) {
    GameFixture fx(TimerAlone());
    fx.Step();
    int completions = 0;
    fx.timer->AssignComplete([&] { ++completions; });
    fx.timer->StartCountdown(0.25f);
    fx.RunFor(0.5f);
    EXPECT_EQ(completions, 1);

    fx.timer->ClearCompleteEvent();
    fx.timer->StartCountdown(0.25f);
    fx.RunFor(0.5f);
    EXPECT_EQ(completions, 1);
}

TEST(Timer, PausedTimeStandsStillAndNeverCompletes) {
    GameFixture fx(TimerAlone());
    fx.Step();
    int completions = 0;
    fx.timer->AssignComplete([&] { ++completions; });
    fx.timer->StartCountdown(1);
    fx.RunFor(0.5f);
    float shown = fx.widget->currentTime;
    EXPECT_NEAR(shown, 0.5f, 1e-4);
    fx.timer->Pause();
    // Three seconds is far more than the half second left, so time leaking through the pause would
    // end the countdown.
    fx.RunFor(3);
    EXPECT_EQ(fx.widget->currentTime, shown);
    EXPECT_EQ(completions, 0);
    fx.timer->Resume();
    fx.RunFor(0.75f);
    EXPECT_EQ(completions, 1);
}

TEST(Timer, ForceStopResetsWithoutCounting) {
    GameFixture fx(TimerAlone());
    fx.Step();
    fx.timer->StartCountdown(2);
    fx.RunFor(0.5f);
    fx.timer->ForceStop();
    EXPECT_FALSE(fx.widget->IsRunning());
    // Stopping puts the full 2 back, not the 1.5 reached.
    EXPECT_FLOAT_EQ(fx.widget->currentTime, 2);
    fx.RunFor(0.5f);
    EXPECT_FLOAT_EQ(fx.widget->currentTime, 2);
}

TEST(Timer, TickRoundsHalvesToEven) {
    GameFixture fx(TimerAlone(GameMode::Level));
    fx.Step();
    struct Case { float time; int curTimeSecAfter; };
    // From the default 6: 7 is too early, 5.5 counts as 6 (no tick), 5.4 ticks 5, 4.5 ticks 4.
    for (Case c : {Case{7, 6}, {5.5f, 6}, {5.4f, 5}, {4.5f, 4}, {4.2f, 4}}) {
        // curTimeSec carries over from case to case, so their order matters: 4.2 rounds to the 4
        // already set and changes nothing.
        fx.widget->currentTime = c.time;
        fx.timer->OnTimerRefresh();
        EXPECT_EQ(fx.timer->curTimeSec, c.curTimeSecAfter) << c.time;
    }
}

TEST(Timer, LevelTimerTicksThroughTheLastSecondsThenRingsTheFinish) {
    GameFixture fx(TimerAlone(GameMode::Level));
    fx.Step();  // the timer's start subscribes its tick in Level mode
    fx.widget->refreshRate = 0.1f;
    std::vector<int> ticks;
    float lastTickAt = -1, finishAt = -1;
    int last = fx.timer->curTimeSec;
    fx.timer->StartCountdown(7);
    for (int frame = 0; frame < static_cast<int>(8 / DT); ++frame) {
        fx.Step();
        if (fx.timer->curTimeSec != last) {
            ticks.push_back(last = fx.timer->curTimeSec);
            lastTickAt = fx.world.time;
        }
        // A negative finishAt means the cue has not been heard yet, so only its first frame is
        // kept.
        if (finishAt < 0 && !fx.TimerCues().empty() && fx.TimerCues().back() == "FINISH") finishAt = fx.world.time;
    }
    EXPECT_EQ(ticks, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(fx.TimerCues(), (std::vector<std::string>{"TING", "TING", "TING", "TING", "TING", "TING", "FINISH"}));
    EXPECT_TRUE(fx.Cues().empty());  // the timer never cuts the ordinary cues
    EXPECT_NEAR(finishAt - lastTickAt, 0.4f, DT);
}

TEST(Timer, OtherModesNeverTick) {
    GameFixture fx(TimerAlone(GameMode::Challenge));
    fx.Step();
    fx.timer->StartCountdown(7);
    fx.RunFor(8);
    // 6 is the untouched default; in Level mode the same countdown would have taken it down to 0.
    EXPECT_EQ(fx.timer->curTimeSec, 6);
}
