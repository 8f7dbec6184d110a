// The composed background music: a well-formed MIDI file of a few minutes, rendered at build time
// into a loop the game plays on without a seam.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "art/MidiFile.h"
#include "art/MusicComposer.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/AppPaths.h"
#include "engine/MusicStream.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "services/SoundController.h"

namespace {

uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
    return v;
}

uint32_t VariableLength(const std::vector<uint8_t>& b, size_t& at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t c = b.at(at++);
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return v;
    }
    ADD_FAILURE() << "delta time longer than four bytes";
    return v;
}

struct TrackFacts {
    long endTick = 0;
    int notesOn = 0;
    bool endsWithEndOfTrack = false;
    bool everyNoteEnds = true;
};

// Walks one track's events (the encoder writes no running status).
TrackFacts ReadTrack(const std::vector<uint8_t>& b, size_t from, size_t to) {
    TrackFacts facts;
    std::map<int, int> sounding;  // channel * 128 + key -> notes held
    long tick = 0;
    size_t at = from;
    while (at < to) {
        tick += VariableLength(b, at);
        uint8_t status = b.at(at++);
        if (status == 0xFF) {
            uint8_t type = b.at(at++);
            uint32_t length = VariableLength(b, at);
            at += length;
            if (type == 0x2F) facts.endsWithEndOfTrack = at == to;
        } else if ((status & 0xF0) == 0x90 && b.at(at + 1) > 0) {
            ++sounding[(status & 0x0F) * 128 + b.at(at)];
            ++facts.notesOn;
            at += 2;
        } else if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
            if (--sounding[(status & 0x0F) * 128 + b.at(at)] < 0) facts.everyNoteEnds = false;
            at += 2;
        } else if ((status & 0xF0) == 0xC0) {
            at += 1;
        } else {
            EXPECT_EQ(status & 0xF0, 0xB0) << "unexpected status byte";
            at += 2;
        }
    }
    for (auto& [key, held] : sounding)
        if (held != 0) facts.everyNoteEnds = false;
    facts.endTick = tick;
    return facts;
}

// The loop the build rendered, where it could (FluidSynth, the encoder and a soundfont there).
std::string RenderedLoop() {
    std::string path = std::string(QUILLO_BUILD_DATA) + "/music.ogg";
    return std::filesystem::exists(path) ? path : "";
}

struct LoudnessFacts {
    std::vector<float> loudestPerHalfSecond;
    float seamStep = 0;       // from the loop's last sample to its first, on either side
    long stepsLarger = 0;     // steps between neighbouring samples inside the loop larger than that
    long steps = 0;
};

LoudnessFacts Measure(const std::vector<float>& stereo, int frequency) {
    LoudnessFacts facts;
    const size_t frames = stereo.size() / 2;
    for (int side = 0; side < 2 && frames > 0; ++side)
        facts.seamStep = std::max(facts.seamStep, std::fabs(stereo[side] - stereo[2 * (frames - 1) + side]));
    for (size_t i = 0; i < frames; ++i) {
        size_t half = i / static_cast<size_t>(frequency / 2);
        if (half >= facts.loudestPerHalfSecond.size()) facts.loudestPerHalfSecond.push_back(0);
        for (int side = 0; side < 2; ++side) {
            float v = stereo[2 * i + side];
            facts.loudestPerHalfSecond[half] = std::max(facts.loudestPerHalfSecond[half], std::fabs(v));
            if (i == 0) continue;
            ++facts.steps;
            facts.stepsLarger += std::fabs(v - stereo[2 * (i - 1) + side]) > facts.seamStep;
        }
    }
    return facts;
}
}  // namespace

TEST(Music, ComposedPieceIsAWellFormedMidiFileOfAFewMinutes) {
    MusicScore score = MusicComposer::Compose();
    double seconds = score.lengthBeats * score.SecondsPerBeat();
    EXPECT_GT(seconds, 150);  // long enough not to nag
    EXPECT_LT(seconds, 300);

    std::vector<uint8_t> midi = MidiFile::Encode(score);
    ASSERT_GE(midi.size(), 14u);
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(BigEndian(midi, 4, 4), 6u);
    EXPECT_EQ(BigEndian(midi, 8, 2), 1u);
    uint32_t tracks = BigEndian(midi, 10, 2);
    EXPECT_EQ(tracks, score.parts.size() + 1);
    EXPECT_EQ(BigEndian(midi, 12, 2), static_cast<uint32_t>(MidiFile::kTicksPerBeat));

    size_t at = 14;
    int notes = 0;
    for (uint32_t t = 0; t < tracks; ++t) {
        SCOPED_TRACE("track " + std::to_string(t));
        ASSERT_EQ(std::string(midi.begin() + static_cast<long>(at), midi.begin() + static_cast<long>(at) + 4), "MTrk");
        size_t length = BigEndian(midi, at + 4, 4);
        TrackFacts facts = ReadTrack(midi, at + 8, at + 8 + length);
        EXPECT_TRUE(facts.endsWithEndOfTrack);
        EXPECT_TRUE(facts.everyNoteEnds);
        // Every track lasts the whole piece, so the loop comes round on the bar.
        EXPECT_EQ(facts.endTick, static_cast<long>(score.lengthBeats * MidiFile::kTicksPerBeat));
        notes += facts.notesOn;
        at += 8 + length;
    }
    EXPECT_EQ(at, midi.size());
    EXPECT_EQ(notes, static_cast<int>(score.notes.size()));
}

// The rendered loop is the piece's own length to the sample, is heard all through (no silent
// stretch where notes went missing), and comes round without a click: the step from its last
// sample to its first is no larger than the music's own steps.
TEST(Music, TheRenderedLoopIsThePieceAndComesRoundWithoutAClick) {
    const std::string loop = RenderedLoop();
    if (loop.empty()) GTEST_SKIP() << "the build rendered no loop (no FluidSynth, encoder or soundfont)";
    std::string failure;
    auto stream = MusicStream::Open(loop, 44100, false, failure);
    ASSERT_NE(stream, nullptr) << failure;
    std::vector<float> stereo, block(2 * 4096);
    for (int got; (got = stream->Read(block.data(), 4096)) > 0;) stereo.insert(stereo.end(), block.begin(), block.begin() + 2 * got);
    MusicScore score = MusicComposer::Compose();
    const double seconds = score.lengthBeats * score.SecondsPerBeat();
    // The file keeps its tempo in whole microseconds a beat: its length may be a sample longer.
    EXPECT_NEAR(static_cast<double>(stereo.size() / 2), seconds * 44100, 2.0);
    LoudnessFacts facts = Measure(stereo, 44100);
    int quiet = 0;
    for (float loudest : facts.loudestPerHalfSecond) quiet += loudest < 0.01f;
    EXPECT_EQ(quiet, 0) << "half seconds with next to nothing heard";
    // A click would be a step few or none inside the music reach; the codec's own noise at the
    // file's ends leaves one that many steps of the music itself exceed.
    EXPECT_GT(facts.stepsLarger, facts.steps / 1000) << "seam step " << facts.seamStep;
}

TEST(Music, TheRenderedLoopPlaysOnTheDevice) {
    const std::string loop = RenderedLoop();
    if (loop.empty()) GTEST_SKIP() << "the build rendered no loop";
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    struct Close {
        ~Close() { AudioMixer::Close(); }
    } closing;
    ASSERT_TRUE(AudioMixer::CanPlayMusicFiles());
    auto clip = AudioClip::Stream("BGM", loop, 1);
    EXPECT_TRUE(AudioMixer::PlayMusic(*clip, true, 0.2f));
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the device mixes a few buffers of it
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    AudioMixer::StopMusic();
    EXPECT_FALSE(AudioMixer::IsMusicPlaying());
    EXPECT_TRUE(AudioMixer::PlayMusic(*clip, true, 0.2f)) << "the piece plays again after a stop";
    auto missing = AudioClip::Stream("BGM", loop + ".missing", 1);
    EXPECT_FALSE(AudioMixer::PlayMusic(*missing, true, 0.2f));
    EXPECT_FALSE(AudioMixer::IsMusicPlaying()) << "a piece that cannot be read stops the last one";
}

// A music file that is there but cannot be read (damaged, or not Ogg Vorbis at all) must not
// leave the game silent: the piece plays on the game's own synthesiser.
TEST(Music, AnUnreadableMusicFilePlaysTheSynthesisedPieceInstead) {
    const auto folder = std::filesystem::temp_directory_path() / ("quillo-broken-music-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "music.ogg") << "OggS, and then nothing a decoder reads";
    const std::string kept = AppPaths::InstallDataSetting();
    struct Restore {
        std::filesystem::path folder;
        std::string kept;
        ~Restore() {
            AudioMixer::Close();
            AppPaths::SetInstallDataPath(kept);
            std::filesystem::remove_all(folder);
        }
    } restore{folder, kept};
    AppPaths::SetInstallDataPath(folder.string());
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    ASSERT_TRUE(AudioMixer::CanPlayMusicFiles());

    World world;
    SoundController* sound = nullptr;
    world.BuildScene("Music", [&](Scene& scene) {
        sound = scene.CreateObject("SoundController")->AddComponent<SoundController>();
    });
    world.Step(1 / 60.f);
    ASSERT_TRUE(sound && sound->BGM);
    EXPECT_FALSE(sound->BGM->IsStream());
    EXPECT_TRUE(sound->AudioSource_BGM->isPlaying());
}

// A window's sound device opens a moment after the music was chosen and started: from then on the
// music plays on it.
TEST(Music, MusicStartedBeforeTheDeviceOpensPlaysOnceItIs) {
    ASSERT_FALSE(AudioMixer::IsOpen());
    World world;
    SoundController* sound = nullptr;
    world.BuildScene("Music", [&](Scene& scene) {
        sound = scene.CreateObject("SoundController")->AddComponent<SoundController>();
    });
    world.Step(1 / 60.f);
    ASSERT_TRUE(sound && sound->BGM && sound->AudioSource_BGM);
    EXPECT_TRUE(sound->AudioSource_BGM->isPlaying()) << "started, silently";
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    struct Close {
        ~Close() { AudioMixer::Close(); }
    } closing;
    EXPECT_FALSE(sound->AudioSource_BGM->isPlaying()) << "nothing plays on the device yet";
    world.Step(1 / 60.f);
    EXPECT_TRUE(sound->AudioSource_BGM->isPlaying()) << "the music plays once the device is open";
    EXPECT_EQ(sound->AudioSource_BGM->clip, sound->BGM);
}
