/*
 * Checks a countdown from its number formatting up to its behaviour in a running world. A small
 * scene holds one object with a text and the widget that writes to it, and counts how often the
 * widget reports a refresh or its end. The tests set a start value, step the world in frames of a
 * tenth of a second, and compare the time left, the text and the two counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CountdownWidget.h"
#include "engine/Text.h"
#include "engine/World.h"

TEST(CountdownWidget, FormatsWholeSecondsRoundedUpAndTwoDecimals) {
    struct Case {
        float seconds;
        const char* pattern;
        const char* shown;
    };
    // Times are rounded up at the pattern's last digit, so 0.004 shows as 00.01, and the pattern
    // sets the least number of digits, not the most. As a float 7.3 is slightly more than 7.3, yet
    // it must not become 07.31.
    const std::vector<Case> cases = {
        {11, "00", "11"},   {10.2f, "00", "11"}, {5.5f, "00", "06"}, {0.01f, "00", "01"}, {0, "00", "00"},
        {-1, "00", "00"},   {123, "00", "123"},  {7.5f, "00.00", "07.50"}, {7.3f, "00.00", "07.30"},
        {0.004f, "00.00", "00.01"}, {0, "00.00", "00.00"}, {10.456f, "00.00", "10.46"}, {3.2f, "0", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.seconds));
        EXPECT_EQ(CountdownWidget::FormatTime(c.seconds, c.pattern), c.shown);
    }
}

namespace {

struct CountdownScene {
    World world;
    GameObject* object = nullptr;
    CountdownWidget* widget = nullptr;
    Text* text = nullptr;
    int completions = 0;
    int refreshes = 0;

    CountdownScene() {
        world.BuildScene("timer", [&](Scene& s) {
            object = s.CreateObject("timer");
            object->transform.isRect = true;
            text = object->AddComponent<Text>();
            widget = object->AddComponent<CountdownWidget>();
            widget->text = text;
        });
        // The callbacks keep this, so the scene must not be copied or moved.
        widget->onComplete.Add([this] { ++completions; });
        widget->onRefresh.Add([this] { ++refreshes; });
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; otherwise a product just under a whole
        // number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) world.Step(0.1f);
    }
    void StartFrom(float seconds) {
        // ResetTimer comes last because it takes the current time from startValue.
        widget->StartTimer();
        widget->startValue = seconds;
        widget->ResetTimer();
    }
};

}  // namespace

TEST(CountdownWidget, CountsDownShowsTheTimeAndCompletesOncePerRun) {
    CountdownScene scene;
    scene.widget->format = "00.00";
    scene.StartFrom(2);
    EXPECT_EQ(scene.text->text, "02.00");
    scene.Run(0.5f);
    EXPECT_NEAR(scene.widget->currentTime, 1.5f, 1e-4);
    EXPECT_EQ(scene.text->text, "01.50");
    EXPECT_EQ(scene.refreshes, 5);  // every frame when no refresh rate is set
    // Only 1.5 seconds are left, so some frames run after the end; they must neither go below zero
    // nor complete again.
    scene.Run(2);
    EXPECT_EQ(scene.completions, 1);
    EXPECT_FLOAT_EQ(scene.widget->currentTime, 0);
    EXPECT_EQ(scene.text->text, "00.00");
    EXPECT_FALSE(scene.widget->IsRunning());

    // A second run completes once more.
    scene.StartFrom(1);
    scene.Run(3);
    EXPECT_EQ(scene.completions, 2);
}

TEST(CountdownWidget, StandsStillWhileDisabledOrInactive) {
    CountdownScene scene;
    scene.StartFrom(3);
    scene.Run(1);
    scene.widget->SetEnabled(false);
    scene.Run(5);
    EXPECT_NEAR(scene.widget->currentTime, 2, 1e-4);
    EXPECT_EQ(scene.text->text, "02");
    EXPECT_EQ(scene.completions, 0);

    scene.widget->SetEnabled(true);
    scene.object->SetActive(false);
    scene.Run(5);
    EXPECT_NEAR(scene.widget->currentTime, 2, 1e-4);
    EXPECT_EQ(scene.completions, 0);

    scene.object->SetActive(true);
    scene.Run(1);
    EXPECT_NEAR(scene.widget->currentTime, 1, 1e-4);
    scene.Run(2);
    EXPECT_EQ(scene.completions, 1);
}

TEST(CountdownWidget, StopHoldsTheTimeAndResetTextShowsTheStart) {
    CountdownScene scene;
    scene.StartFrom(5);
    scene.Run(1.5f);
    scene.widget->StopTimer();
    scene.Run(10);
    EXPECT_EQ(scene.text->text, "04");
    EXPECT_EQ(scene.completions, 0);

    scene.widget->StopTimer(true);
    EXPECT_EQ(scene.text->text, "05");
    scene.widget->ResetTimer();
    EXPECT_FLOAT_EQ(scene.widget->currentTime, 5);
}

TEST(CountdownWidget, RefreshRateAndSpeed) {
    CountdownScene scene;
    scene.widget->refreshRate = 0.5f;
    // Each frame takes 0.2 off the time. Four refreshes in 2 seconds need the remainder carried
    // over: a count restarted from zero would refresh at 0.6, 1.2 and 1.8 only.
    scene.widget->speed = 2;
    scene.StartFrom(10);
    scene.Run(1);  // two seconds of countdown, refreshed every half second of it
    EXPECT_NEAR(scene.widget->currentTime, 8, 1e-3);
    EXPECT_EQ(scene.refreshes, 4);
}
