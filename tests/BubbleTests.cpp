/*
 * Takes one bubble through its states by direct calls and steps the fixture frame by frame to see
 * when each change lands. TurnOn makes it FULL, Pop makes it POPPED, and Transit fades it through
 * TRANSIT back to NORMAL; ErrorOn and ErrorTransit lead from FULL to NORMAL without a pop. Status
 * and effects need not change together, so the tests check both.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

using namespace quillo_test;

namespace {
// With no controller on the board, the tests make the calls on the bubble themselves.
BoardSetup BoardAlone() {
    BoardSetup setup;
    setup.withController = false;
    return setup;
}
}  // namespace

TEST(Bubble, PopDuringLightUpDefersThePopEffect) {
    GameFixture fx(BoardAlone());
    fx.Step();
    BubbleController* bubble = fx.bubbles[0];
    auto pops = fx.CountPlays(bubble->fb_Touch);
    bubble->TurnOn();
    EXPECT_EQ(bubble->status, BubbleState::FULL);
    EXPECT_TRUE(bubble->border->activeSelf());
    EXPECT_FALSE(bubble->error->activeSelf());
    // Two frames in, the light-up is still running when the pop comes.
    fx.Step(2);

    bubble->Pop();
    EXPECT_EQ(bubble->status, BubbleState::POPPED);  // at once; only the effect waits
    int frames = 0;
    // The checks run before each step, so the loop leaves right after the step that ended the
    // light-up, and the count below belongs to that same frame.
    while (bubble->fb_Fill->IsPlaying()) {
        ASSERT_EQ(*pops, 0) << "pop effect started while lighting up";
        ASSERT_TRUE(bubble->border->activeSelf()) << "ring hidden before the pop effect started";
        fx.Step();
        // A light-up that never ends fails here instead of hanging the test.
        ASSERT_LT(++frames, 100);
    }
    // The frame the light-up ends is the frame the pop effect starts.
    EXPECT_EQ(*pops, 1);
    EXPECT_FALSE(bubble->border->activeSelf());
}

TEST(Bubble, DeferredPopNeverOutlivesItsPopEffect) {
    GameFixture fx(BoardAlone());
    fx.Step();
    BubbleController* bubble = fx.bubbles[0];
    auto pops = fx.CountPlays(bubble->fb_Touch);

    bubble->TurnOn();
    bubble->Pop();  // deferred
    // HasEffectPlaying has to stay true across the handover from light-up to pop effect; a gap
    // between them would end this wait with the count still at 0.
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));
    EXPECT_EQ(*pops, 1);

    // Next stage: lit again and left to finish lighting; the old deferred pop must not replay.
    bubble->status = BubbleState::NORMAL;
    bubble->TurnOn();
    // Waits for the light-up alone, the moment at which a leftover deferred pop would start and
    // raise the count to 2.
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->fb_Fill->IsPlaying(); }));
    EXPECT_EQ(*pops, 1);
    bubble->Pop();  // light-up over: the pop effect plays at once
    EXPECT_EQ(*pops, 2);
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));

    // Deferred again in a third stage: exactly one more.
    bubble->status = BubbleState::NORMAL;
    bubble->TurnOn();
    bubble->Pop();
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));
    EXPECT_EQ(*pops, 3);
}

TEST(Bubble, FadeEndsTheFrameAfterItsTimeIsReached) {
    GameFixture fx(BoardAlone());
    fx.Step();
    BubbleController* bubble = fx.bubbles[0];
    bubble->status = BubbleState::POPPED;
    bubble->Transit(0.25f);  // 16 frames of 1/64 s; the first step counts the frame it starts in
    EXPECT_EQ(bubble->status, BubbleState::TRANSIT);
    EXPECT_EQ(bubble->meshRenderer->material, bubble->transit);

    float previous = bubble->transit->GetFloat("_Power");
    int reachedAt = -1;
    for (int frame = 1; frame <= 15; ++frame) {
        fx.Step();
        float power = bubble->transit->GetFloat("_Power");
        EXPECT_LE(power, previous);
        previous = power;
        // Keeps the first frame at the end value. With the starting frame counted, step 15 makes
        // 16/64 = 0.25 s, so the value arrives there while the status changes only in step 16.
        if (power == bubble->endAlpha && reachedAt < 0) reachedAt = frame;
        ASSERT_EQ(bubble->status, BubbleState::TRANSIT) << frame;
        ASSERT_EQ(bubble->meshRenderer->material, bubble->transit) << frame;
    }
    EXPECT_EQ(reachedAt, 15);
    fx.Step();
    EXPECT_EQ(bubble->status, BubbleState::NORMAL);
    EXPECT_EQ(bubble->meshRenderer->material, bubble->normal);
    EXPECT_EQ(bubble->transit->GetFloat("_Power"), bubble->endAlpha);
}

TEST(Bubble, FadeOfNoTimeEndsAtOnce) {
    GameFixture fx(BoardAlone());
    fx.Step();
    // Both rounds use the same bubble, so status and alphas are set again each time.
    for (float duration : {0.0f, -1.0f}) {
        BubbleController* bubble = fx.bubbles[0];
        bubble->status = BubbleState::POPPED;
        // Start and end differ, so reading 0.1 shows that the end value was really written.
        bubble->startAlpha = 0.8f;
        bubble->endAlpha = 0.1f;
        bubble->Transit(duration);
        EXPECT_EQ(bubble->status, BubbleState::NORMAL) << duration;
        EXPECT_EQ(bubble->meshRenderer->material, bubble->normal) << duration;
        EXPECT_FLOAT_EQ(bubble->transit->GetFloat("_Power"), 0.1f) << duration;
    }
}

TEST(Bubble, ErrorKeepsTheBubbleLitUntilItsResetEffectEnds) {
    GameFixture fx(BoardAlone());
    fx.Step();
    BubbleController* bubble = fx.bubbles[0];
    bubble->TurnOn();
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));

    bubble->ErrorOn();
    EXPECT_EQ(bubble->status, BubbleState::FULL);
    EXPECT_FALSE(bubble->border->activeSelf());
    // The error effect must be over first, or it would still be playing in the checks after
    // ErrorTransit.
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));

    bubble->ErrorTransit();
    // Only the error reset effect plays, and that alone counts as an effect playing.
    EXPECT_FALSE(bubble->fb_Fill->IsPlaying());
    EXPECT_FALSE(bubble->fb_Touch->IsPlaying());
    EXPECT_FALSE(bubble->fb_Error->IsPlaying());
    EXPECT_TRUE(bubble->HasEffectPlaying());
    EXPECT_EQ(bubble->status, BubbleState::FULL);
    ASSERT_TRUE(fx.RunUntil([&] { return !bubble->HasEffectPlaying(); }));
    // Read without a further step: the status must be NORMAL by the frame in which the reset
    // effect stops counting as playing.
    EXPECT_EQ(bubble->status, BubbleState::NORMAL);
}
