#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/ClipSound.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/VorbisCalls.h"
#include "engine/Scene.h"
#include "engine/World.h"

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
// the mixer's channels, one per source.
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

// The mixer keeps a played clip's sound in the device's format only; a device opened again, at
// its old rate or another, still plays the whole clip.
TEST_F(AudioFixture, AClipPlaysWholeAgainAfterTheDeviceReopens) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    auto tone = Tone("TONE", 0.5f);
    const float seconds = tone->length();
    auto playsForItsLength = [&](const char* when) {
        SCOPED_TRACE(when);
        auto started = std::chrono::steady_clock::now();
        source->PlayOneShot(tone);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(source->isPlaying()) << "cut short";
        while (source->isPlaying() && std::chrono::steady_clock::now() - started < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(source->isPlaying()) << "never ends";
        EXPECT_FLOAT_EQ(tone->length(), seconds);
    };
    playsForItsLength("first device");
    AudioMixer::Close();
    ASSERT_TRUE(AudioMixer::Open());
    playsForItsLength("the same device again");
    AudioMixer::Close();
    ASSERT_TRUE(AudioMixer::Open(22050));
    playsForItsLength("a device at half the rate");
    AudioMixer::Close();
}

// A clip made in code holds its sound once, as the 16-bit points a device plays (half its floats),
// and a device at the clip's own rate plays that very copy.
TEST_F(AudioFixture, AClipHoldsOnlyItsSixteenBitSoundAndADeviceAtItsRatePlaysThatCopy) {
    const std::vector<float> floats = {0.0f, 0.5f, -0.5f, 0.25f, 1.0f, -1.0f, 1.5f, -1.5f};
    auto clip = AudioClip::Create("CUE", floats);
    EXPECT_TRUE(clip->samples.empty()) << "the floats are let go of once the clip is made";
    EXPECT_FLOAT_EQ(clip->length(), 8.0f / AudioClip::DEFAULT_FREQUENCY);
    auto kept = std::static_pointer_cast<const ClipSound>(clip->mixerChunk);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frequency, AudioClip::DEFAULT_FREQUENCY);
    const std::vector<int16_t> points = kept->points.Unpacked();
    ASSERT_EQ(points.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_NEAR(points[i], 32767.0f * std::clamp(floats[i], -1.0f, 1.0f), 1.0f) << "point " << i;

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!AudioMixer::Open(AudioClip::DEFAULT_FREQUENCY)) GTEST_SKIP() << "no audio driver on this machine";
    source->PlayOneShot(clip);
    EXPECT_EQ(clip->mixerChunk.get(), kept.get()) << "a second copy was made for a device at the clip's rate";
    source->Stop();
    AudioMixer::Close();
}

// The list of clips started keeps the latest ones only: a long session does not grow it.
TEST_F(AudioFixture, TheClipsStartedAreKeptLatestFirstAndNoMoreThanAFew) {
    for (int i = 0; i < 1000; ++i) AudioMixer::Record("cue" + std::to_string(i));
    auto kept = AudioMixer::History();
    ASSERT_GE(kept.size(), 192u);
    EXPECT_LE(kept.size(), 256u);
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], "cue" + std::to_string(1000 - kept.size() + i)) << "in order, up to the last one";
}

// The music's decoder is opened only once the sound is: the library the game was built against
// is found, and a machine without it still hears its cues, says why the music file cannot play,
// and the music file is refused.
TEST_F(AudioFixture, WithoutTheMusicDecoderTheCuesStillPlayAndTheLogSaysWhy) {
    ASSERT_NE(VorbisCalls::Get(), nullptr) << VorbisCalls::Failure();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Restore {
        ~Restore() {
            AudioMixer::Close();
            Log::StopCapture();
            VorbisCalls::LookFor(VorbisCalls::BuiltAgainst());
        }
    } restore;
    VorbisCalls::LookFor("libquillo-missing-vorbisfile.so.3");
    Log::StartCapture();
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    EXPECT_FALSE(AudioMixer::CanPlayMusicFiles());
    bool said = false;
    for (const auto& line : Log::Captured())
        said = said || (line.text.find("No music decoder") != std::string::npos &&
                        line.text.find("libquillo-missing-vorbisfile.so.3") != std::string::npos);
    EXPECT_TRUE(said) << "the log says the music decoder is missing and which library it was";
    EXPECT_FALSE(AudioMixer::PlayMusic(*AudioClip::Stream("BGM", "any-piece.ogg", 1), true, 0.2f));
    EXPECT_FALSE(AudioMixer::IsMusicPlaying());

    source->PlayOneShot(Tone("POP", 0.2f));
    EXPECT_TRUE(source->isPlaying()) << "the cues play on the device all the same";
    EXPECT_EQ(AudioMixer::History(), (std::vector<std::string>{"BGM", "POP"}));
}
