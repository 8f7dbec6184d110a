// The synthesised cues: every name has a sound of a sensible length that never clips or clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "art/SoundSynth.h"

namespace {

struct CueLength {
    AUDIO_NAME name;
    float minSeconds, maxSeconds;
};

// Short cues must stay short (a pop longer than a few tenths smears fast play); the fanfares may ring.
const CueLength kCues[] = {
    {AUDIO_NAME::POP, 0.05f, 0.2f},      {AUDIO_NAME::CLEAR, 0.3f, 0.9f},   {AUDIO_NAME::FAILED, 0.3f, 0.8f},
    {AUDIO_NAME::END, 0.8f, 2.0f},       {AUDIO_NAME::DONE, 0.2f, 0.6f},    {AUDIO_NAME::COUNTDOWN, 0.05f, 0.25f},
    {AUDIO_NAME::FILL, 0.4f, 1.2f},      {AUDIO_NAME::FILLDONE, 0.4f, 1.2f}, {AUDIO_NAME::LOSE, 0.5f, 1.5f},
    {AUDIO_NAME::TING, 0.1f, 0.4f},      {AUDIO_NAME::FINISH, 0.3f, 1.0f},
};

}  // namespace

TEST(SoundSynth, EveryCueHasSaneLengthLoudnessAndNoClipping) {
    // QUILLO_WAV_DIR=/some/dir dumps every cue as a WAV file for listening.
    const char* dumpDir = std::getenv("QUILLO_WAV_DIR");
    for (const auto& cue : kCues) {
        SCOPED_TRACE(std::string(ToString(cue.name)));
        auto samples = SoundSynth::Make(cue.name);
        auto st = SoundSynth::Analyze(samples);
        EXPECT_GE(st.durationSeconds, cue.minSeconds);
        EXPECT_LE(st.durationSeconds, cue.maxSeconds);
        EXPECT_EQ(st.clippedSamples, 0);
        EXPECT_LE(st.peak, 0.75f);
        EXPECT_GE(st.peak, 0.5f);      // audible, at the shared loudness
        EXPECT_GT(st.rms, 0.02f);      // not a lone spike
        EXPECT_EQ(st.firstSample, 0.0f);  // fades: no click at either end
        EXPECT_EQ(st.lastSample, 0.0f);
        for (float v : samples) ASSERT_TRUE(std::isfinite(v));
        if (dumpDir) SoundSynth::WriteWav(std::string(dumpDir) + "/" + std::string(ToString(cue.name)) + ".wav", samples);
    }
}

TEST(SoundSynth, CuesAreDistinct) {
    // Each name has its own sound, not one clip reused.
    std::vector<SoundSynth::Samples> clips;
    for (const auto& cue : kCues) clips.push_back(SoundSynth::Make(cue.name));
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_NE(clips[i], clips[j])
                << ToString(kCues[i].name) << " vs " << ToString(kCues[j].name);
}

namespace {

// Rough pitch of a stretch of a clip: zero crossings per second, halved.
float PitchHz(const SoundSynth::Samples& s, float from, float to) {
    size_t a = static_cast<size_t>(from * SoundSynth::kSampleRate), b = static_cast<size_t>(to * SoundSynth::kSampleRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b && i < s.size(); ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    return crossings / (2 * (to - from));
}

}  // namespace

TEST(SoundSynth, CuesMoveTheWayTheyShould) {
    // The pop drops in pitch as the dome gives way; the lose whistle slides down; the fill climbs.
    auto pop = SoundSynth::Pop();
    EXPECT_GT(PitchHz(pop, 0.005f, 0.03f), PitchHz(pop, 0.06f, 0.1f) * 1.3f);
    auto lose = SoundSynth::Lose();
    EXPECT_GT(PitchHz(lose, 0.05f, 0.25f), PitchHz(lose, 0.6f, 0.85f) * 1.8f);
    auto fill = SoundSynth::Fill();
    EXPECT_LT(PitchHz(fill, 0.0f, 0.15f), PitchHz(fill, 0.6f, 0.75f));
    // The tick and the ting are short and high; the failed buzz is low.
    EXPECT_GT(PitchHz(SoundSynth::Ting(), 0.0f, 0.1f), 1500);
    EXPECT_LT(PitchHz(SoundSynth::Failed(), 0.02f, 0.18f), 800);
}

TEST(SoundSynth, WavFileHasHeaderAndSixteenBitSamples) {
    auto samples = SoundSynth::Pop();
    auto path = std::filesystem::temp_directory_path() / ("quillo-pop-" + std::to_string(::getpid()) + ".wav");
    ASSERT_TRUE(SoundSynth::WriteWav(path.string(), samples));
    std::ifstream f(path, std::ios::binary);
    std::string header(44, '\0');
    f.read(header.data(), 44);
    EXPECT_EQ(header.substr(0, 4), "RIFF");
    EXPECT_EQ(header.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(header.substr(36, 4), "data");
    uint32_t rate = 0, dataBytes = 0;
    std::memcpy(&rate, header.data() + 24, 4);
    std::memcpy(&dataBytes, header.data() + 40, 4);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(dataBytes, samples.size() * 2);
    EXPECT_EQ(std::filesystem::file_size(path), 44 + samples.size() * 2);
    std::filesystem::remove(path);
    EXPECT_FALSE(SoundSynth::WriteWav("/nonexistent-dir/x.wav", samples));
}

// ---- the cue player ----
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/World.h"
#include "gameplay/AudioManager.h"

namespace {

struct AudioFixture {
    World world;
    AudioManager* audio = nullptr;
    AudioFixture() {
        world.BuildScene("Audio", [&](Scene& scene) {
            GameObject* o = scene.CreateObject("AudioManager");
            audio = o->AddComponent<AudioManager>();
            audio->Source = o->CreateChild("Source")->AddComponent<AudioSource>();
            audio->TimerSource = o->CreateChild("TimerSource")->AddComponent<AudioSource>();
        });
        world.Step(1 / 60.f);
    }
};

}  // namespace

TEST(AudioManager, CuesPlayOnTheirOwnSourceAndAMissingOneFallsBack) {
    AudioFixture f;
    f.audio->audioData = AudioData::Synthesised();
    f.audio->Play(AUDIO_NAME::POP);
    f.audio->Play(AUDIO_NAME::POP);          // a second pop restarts the first
    f.audio->PlayCountDown(AUDIO_NAME::TING);  // a tick plays beside it
    EXPECT_EQ(f.audio->Source->PlayedClips(), (std::vector<std::string>{"POP", "POP"}));
    EXPECT_EQ(f.audio->TimerSource->PlayedClips(), std::vector<std::string>{"TING"});
    EXPECT_TRUE(f.audio->Source->isPlaying());
    EXPECT_TRUE(f.audio->TimerSource->isPlaying());

    // A table without FILL plays the default clip instead; the first of two entries counts.
    f.audio->audioData.clipDatas = {{AUDIO_NAME::CLEAR, AudioClip::Create("first", {0.1f, 0.0f})},
                                    {AUDIO_NAME::CLEAR, AudioClip::Create("second", {0.1f, 0.0f})}};
    f.audio->defaultClip = AudioClip::Create("default", {0.1f, 0.0f});
    f.audio->Play(AUDIO_NAME::FILL);
    f.audio->Play(AUDIO_NAME::CLEAR);
    EXPECT_EQ(f.audio->Source->PlayedClips().back(), "first");
    EXPECT_EQ(f.audio->Source->PlayedClips()[2], "default");
}

TEST(AudioManager, EveryCueIsInTheSynthesisedTable) {
    AudioData data = AudioData::Synthesised();
    for (const auto& [name, text] : EnumTable<AUDIO_NAME>::entries) {
        auto clip = data.GetDataByName(name);
        ASSERT_TRUE(clip) << text;
        EXPECT_EQ(clip->name, text);
        EXPECT_EQ(clip->frequency, 44100);
        EXPECT_GT(clip->length(), 0.05f) << text;
    }
}
