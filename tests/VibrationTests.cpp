/*
 * Checks that Vibrate counts its calls with or without a rumble callback, but buzzes only while
 * one is set: three calls, two buzzes.
 */
#include <gtest/gtest.h>

#include "engine/Vibration.h"

TEST(VibrationTest, CallsAreCountedAndReachTheMotor) {
    Vibration::ResetRecord();
    int buzzes = 0;
    Vibration::SetRumble([&](float strength, int ms) {
        EXPECT_GT(strength, 0);
        EXPECT_GT(ms, 0);
        ++buzzes;
    });
    Vibration::Vibrate();
    Vibration::Vibrate(100);
    Vibration::SetRumble(nullptr);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::CallCount(), 3);
    EXPECT_EQ(buzzes, 2);
}
