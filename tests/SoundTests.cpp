// The synthesised cues: every name has a sound of a sensible length that never clips or clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "art/MusicComposer.h"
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

// A click is a jump between two samples that the cue's own tones do not explain. A plain
// sample-to-sample difference cannot tell them apart (a clean 1 kHz tone already moves 14 % of its
// peak per sample), but the cues hold nothing above 10 kHz, so whatever of the difference signal
// lies above that is a click or an aliased partial. This returns, per sample, that part of the
// difference, scaled so that a bare step of height J reads J.
std::vector<float> JumpsAboveTheTones(const SoundSynth::Samples& x) {
    constexpr int kTaps = 127, kMid = kTaps / 2;
    constexpr double kCutoff = 11000.0 / SoundSynth::kSampleRate;
    std::vector<double> h(kTaps);
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {  // Blackman-windowed sinc low-pass...
        int k = i - kMid;
        double w = 0.42 - 0.5 * std::cos(2 * M_PI * i / (kTaps - 1)) + 0.08 * std::cos(4 * M_PI * i / (kTaps - 1));
        h[i] = w * (k == 0 ? 2 * kCutoff : std::sin(2 * M_PI * kCutoff * k) / (M_PI * k));
        sum += h[i];
    }
    for (double& v : h) v = -v / sum;  // ...turned into the high-pass that is its complement
    h[kMid] += 1;
    std::vector<float> jumps(x.size(), 0.0f);
    for (size_t n = 1; n < x.size(); ++n) {
        double acc = 0;
        for (int k = 0; k < kTaps; ++k) {
            long j = static_cast<long>(n) + kMid - k;
            if (j >= 1 && j < static_cast<long>(x.size())) acc += h[k] * (x[j] - x[j - 1]);
        }
        jumps[n] = static_cast<float>(std::fabs(acc) / h[kMid]);
    }
    return jumps;
}

float LargestJumpAfter(const SoundSynth::Samples& x, float seconds, size_t* where = nullptr) {
    auto jumps = JumpsAboveTheTones(x);
    size_t from = static_cast<size_t>(seconds * SoundSynth::kSampleRate), at = from;
    for (size_t n = from; n < jumps.size(); ++n)
        if (jumps[n] > jumps[at]) at = n;
    if (where) *where = at;
    return at < jumps.size() ? jumps[at] : 0.0f;
}

}  // namespace

TEST(SoundSynth, NoCueClicksOrBuzzesAboveItsTonesAfterItsFirstTenMilliseconds) {
    // The yardstick itself: a clean 1.5 kHz tone reads nothing, the same tone cut off in mid
    // swing reads its step.
    SoundSynth::Samples tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.7f * std::sin(2 * M_PI * 1500 * i / 44100.0) * std::sin(M_PI * i / tone.size());
    EXPECT_LT(LargestJumpAfter(tone, 0), 0.001f);
    size_t crest = 2205;
    while (std::fabs(tone[crest]) < 0.65f) ++crest;
    SoundSynth::Samples cut(tone.begin(), tone.begin() + static_cast<long>(crest));
    cut.resize(4410, 0.0f);
    EXPECT_GT(LargestJumpAfter(cut, 0), 0.5f);

    // Every cue, the interface sounds and the synthesised music loop. The pop's snap is meant
    // to click, so the first 10 ms are left out.
    std::vector<std::pair<std::string, SoundSynth::Samples>> clips;
    for (const auto& cue : kCues) clips.emplace_back(ToString(cue.name), SoundSynth::Make(cue.name));
    clips.emplace_back("ButtonPress", SoundSynth::ButtonPress());
    clips.emplace_back("Success", SoundSynth::Success());
    clips.emplace_back("Fail", SoundSynth::Fail());
    clips.emplace_back("music loop", SoundSynth::MusicLoop(MusicComposer::Compose(), 64, 32));
    for (const auto& [name, samples] : clips) {
        SCOPED_TRACE(name);
        size_t at = 0;
        float jump = LargestJumpAfter(samples, 0.010f, &at);
        EXPECT_LT(jump, 0.05f * SoundSynth::Analyze(samples).peak) << "at " << at * 1000.0f / SoundSynth::kSampleRate << " ms";
    }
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
#include "engine/ClipSound.h"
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

TEST(AudioManager, CuesStillInTheMakingAreTakenWhenTheFirstOnePlays) {
    AudioFixture f;
    f.audio->synthesisedOnFirstUse = true;  // as the home screen builds it
    EXPECT_TRUE(f.audio->audioData.clipDatas.empty()) << "nothing waited for at build";
    f.audio->Play(AUDIO_NAME::CLEAR);
    f.audio->Play(AUDIO_NAME::FILL);
    EXPECT_EQ(f.audio->Source->PlayedClips(), (std::vector<std::string>{"CLEAR", "FILL"}));
    ASSERT_TRUE(f.audio->defaultClip);
    EXPECT_EQ(f.audio->defaultClip->name, "POP");
}

// Two cues at once are held under full scale together; one alone keeps its full volume.
TEST(AudioManager, CuesSoundingTogetherNeverAddUpPastFullScale) {
    AudioData cues = AudioData::Synthesised();
    auto peak = [&](AUDIO_NAME name) {
        float most = 0;
        auto sound = std::static_pointer_cast<const ClipSound>(cues.GetDataByName(name)->mixerChunk);
        for (int16_t point : sound->points.Unpacked()) most = std::max(most, std::fabs(point / 32767.0f));
        return most;
    };
    const float pop = peak(AUDIO_NAME::POP), ting = peak(AUDIO_NAME::TING), clear = peak(AUDIO_NAME::CLEAR);
    ASSERT_GT(pop, 0.5f);
    {
        AudioFixture f;  // no sound controller: the cues play at full volume
        f.audio->audioData = cues;
        f.audio->Play(AUDIO_NAME::POP);
        EXPECT_FLOAT_EQ(f.audio->Source->volume, 1.0f) << "a cue alone plays at full";
        f.audio->PlayCountDown(AUDIO_NAME::TING);  // the bell of the last seconds over the pop
        EXPECT_LE(f.audio->Source->volume * pop + f.audio->TimerSource->volume * ting, 1.0f);
        EXPECT_GT(f.audio->TimerSource->volume, 0.6f) << "still clearly heard";
        f.audio->Play(AUDIO_NAME::CLEAR);  // a new cue over the bell still ringing
        EXPECT_LE(f.audio->Source->volume * clear + f.audio->TimerSource->volume * ting, 1.0f);
        // Once the bell is over, the next cue plays alone at full again.
        for (int i = 0; i < 120 && f.audio->TimerSource->isPlaying(); ++i) f.world.Step(1 / 60.f);
        for (int i = 0; i < 120 && f.audio->Source->isPlaying(); ++i) f.world.Step(1 / 60.f);
        ASSERT_FALSE(f.audio->TimerSource->isPlaying());
        f.audio->PlayCountDown(AUDIO_NAME::TING);
        EXPECT_FLOAT_EQ(f.audio->TimerSource->volume, 1.0f);
    }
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
