#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Vibration.h"
#include "engine/World.h"

#include <SDL.h>

namespace {
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::DEFAULT_FREQUENCY), 0.1f));
}

struct AudioFixture : ::testing::Test {
    World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        AudioMixer::ClearHistory();
        world.BuildScene("Audio", [&](Scene& s) { source = s.CreateObject("Speaker")->AddComponent<AudioSource>(); });
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
    }
};
}  // namespace

// Without a sound device (the test machine's case) a source behaves as if it played.
TEST_F(AudioFixture, SourceRecordsPlaysAndFollowsTheClipLength) {
    ASSERT_FALSE(AudioMixer::IsOpen());
    auto pop = Tone("POP", 0.2f), clear = Tone("CLEAR", 0.5f);
    source->clip = pop;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Run(0.25f);
    EXPECT_FALSE(source->isPlaying()) << "a 0.2 s clip is over after 0.25 s";

    source->PlayOneShot(clear);
    source->PlayOneShot(pop);  // replaces the clear cue on the same source
    Run(0.3f);
    EXPECT_FALSE(source->isPlaying()) << "the replacing 0.2 s clip decides when it ends";
    EXPECT_EQ(source->PlayedClips(), (std::vector<std::string>{"POP", "CLEAR", "POP"}));
    EXPECT_EQ(AudioMixer::History(), (std::vector<std::string>{"POP", "CLEAR", "POP"}));
}

TEST_F(AudioFixture, LoopStopAndDeactivationEndPlayback) {
    source->clip = Tone("MUSIC", 0.1f);
    source->loop = true;
    source->Play();
    Run(1);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip goes on";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "a hidden source falls silent";

    AudioSource empty;
    empty.Play();  // no clip: nothing happens, nothing is recorded
    EXPECT_TRUE(empty.PlayedClips().empty());
}

// With the dummy driver the mixer opens a real (silent) device: the same calls then go through
// SDL_mixer channels, one per source.
TEST_F(AudioFixture, SourcesPlayOnTheirOwnMixerChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never a real sound card in a test
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    AudioSource* other = world.activeScene()->CreateObject("Other")->AddComponent<AudioSource>();
    auto longClip = Tone("LONG", 2.0f);
    source->PlayOneShot(longClip);
    other->PlayOneShot(Tone("SHORT", 2.0f));  // the source keeps a passing clip alive while it plays
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying()) << "a second source does not cut the first";
    other->Stop();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(other->isPlaying());
    source->mute = true;
    world.Step(1.0f / 60);  // volume and mute follow the fields
    EXPECT_TRUE(source->isPlaying()) << "muted is still playing";
    source->Stop();
    AudioMixer::Close();
    EXPECT_FALSE(AudioMixer::IsOpen());
}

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
