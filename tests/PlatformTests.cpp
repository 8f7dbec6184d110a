#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/AudioMixer.h"
#include "engine/Platform.h"
#include "engine/SoundDeviceOpener.h"
#include "engine/Scene.h"
#include "engine/World.h"

#include <SDL.h>

TEST(TouchTrackerTest, PhasesFollowTheFinger) {
    TouchTracker t;
    auto phases = [&]() {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& touch : t.NextFrame()) out.push_back({touch.fingerId, touch.phase});
        return out;
    };
    using P = TouchPhase;
    t.Down(0, {10, 10});
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Stationary}})) << "held still";
    t.Move(0, {12, 10});
    t.Down(1, {50, 50});
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Moved}, {1, P::Began}}));
    t.Up(0, {12, 10});
    t.Cancel(1);
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Ended}, {1, P::Canceled}}));
    EXPECT_TRUE(phases().empty());

    // A tap quicker than a frame still shows both ends, and a new press of the same finger
    // waits for the old one's end.
    t.Down(0, {5, 5});
    t.Up(0, {5, 5});
    t.Down(0, {7, 7});
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Began}}));
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::Ended}}));
    auto last = t.NextFrame();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].phase, P::Began);
    EXPECT_EQ(last[0].position, Vector2(7, 7));
}

// The window backend under the dummy video driver: SDL events in, world touches and keys out.
TEST(SdlPlatformTest, MouseFingersKeysAndQuitReachTheWorld) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowOptions options;
    options.openAudio = false;
    SdlPlatform platform(options);
    if (!platform.IsOpen()) GTEST_SKIP() << "no video driver";
    World world;
    world.BuildScene("Empty", [](Scene&) {});
    ASSERT_EQ(platform.WindowSize(), Vector2(540, 960));

    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto frame = [&]() {
        bool open = platform.PollInput(world);
        world.Step(platform.NextDeltaTime());
        return open;
    };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
    ASSERT_TRUE(frame());
    ASSERT_EQ(world.allTouches.size(), 2u);
    EXPECT_EQ(world.allTouches[0].fingerId, 0) << "the mouse is touch 0";
    EXPECT_EQ(world.allTouches[0].phase, TouchPhase::Began);
    EXPECT_EQ(world.allTouches[0].position, Vector2(100, 200));
    EXPECT_EQ(world.allTouches[1].fingerId, 1);
    EXPECT_EQ(world.allTouches[1].position, Vector2(270, 240));
    EXPECT_EQ(world.keysDown, std::vector<int>{SDLK_SPACE});
    EXPECT_EQ(world.screenSize, Vector2(540, 960));

    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 110;
    e.motion.y = 200;
    push(e);
    ASSERT_TRUE(frame());
    ASSERT_EQ(world.allTouches.size(), 2u);
    EXPECT_EQ(world.allTouches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(world.allTouches[1].phase, TouchPhase::Stationary);
    EXPECT_TRUE(world.keysDown.empty());

    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 110;
    e.button.y = 200;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(frame()) << "closing the window ends the loop";
    ASSERT_EQ(world.allTouches.size(), 2u);
    EXPECT_EQ(world.allTouches[0].phase, TouchPhase::Ended);
}

// A frame the display did not hold back keeps a 60 Hz display's pace; one whose present waited for
// the display's vsync goes on at once.
TEST(SdlPlatformTest, FramesTheDisplayDidNotHoldBackKeepTheDisplaysPace) {
    struct Case {
        double since;
        bool waitedForDisplay;
        double wait;
    } cases[] = {
        {0.004, false, 1.0 / 60 - 0.004},  // the surface, the software renderer, a frame not presented
        {0.004, true, 0},                   // presented in step with the display
        {0.0, false, 1.0 / 60},
        {0.02, false, 0},                   // already a frame late
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SdlPlatform::PaceWait(c.since, c.waitedForDisplay), c.wait, 1e-9)
            << c.since << (c.waitedForDisplay ? ", waited for the display" : "");
}

// Nothing is heard on the first frames: the window opens its sound device (and loads the sound
// libraries) only once its first frame has been on screen a moment, and then it does.
TEST(SdlPlatformTest, TheSoundDeviceOpensOnlyAMomentAfterTheFirstFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_FALSE(AudioMixer::IsOpen());
    using Clock = std::chrono::steady_clock;
    Clock::time_point shown;
    {
        SdlPlatform platform;
        if (!platform.IsOpen()) GTEST_SKIP() << "no video driver";
        World world;
        world.BuildScene("Empty", [](Scene&) {});
        platform.PollInput(world);
        EXPECT_FALSE(AudioMixer::IsOpen()) << "opened with the window";
        shown = Clock::now();  // taken before the window marks its first frame, never after it
        platform.Present();
        platform.PollInput(world);
        if (Clock::now() - shown < SoundDeviceOpener::AFTER_FIRST_FRAME) {
            EXPECT_FALSE(AudioMixer::IsOpen()) << "opened as the first frame was shown";
        }
        while (!AudioMixer::IsOpen() && Clock::now() - shown < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            platform.Present();
            platform.PollInput(world);
        }
        if (!AudioMixer::IsOpen()) {
            if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
            AudioMixer::Close();
            FAIL() << "the window never opened its sound device";
        }
        EXPECT_GE(Clock::now() - shown, SoundDeviceOpener::AFTER_FIRST_FRAME);
    }
    EXPECT_FALSE(AudioMixer::IsOpen()) << "closed with the window";
}
