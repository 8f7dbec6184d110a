// The composed background music: a well-formed MIDI file of a few minutes that the game's MIDI
// player accepts.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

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
#include "engine/MidiSynth.h"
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

// The composed piece written to a file of this test's own.
struct ComposedFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("quillo-music-" + std::to_string(::getpid()) + ".mid");
    ComposedFile() { EXPECT_TRUE(MidiFile::Write(path.string(), MusicComposer::Compose())); }
    ~ComposedFile() { std::filesystem::remove(path); }
};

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

TEST(Music, TheMidiPlayerAcceptsTheComposedFile) {
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    if (!AudioMixer::CanPlayMidi()) {
        AudioMixer::Close();
        GTEST_SKIP() << "no MIDI support or soundfont on this machine";
    }
    ComposedFile file;
    auto clip = AudioClip::Stream("BGM", file.path.string(), 1);
    EXPECT_TRUE(AudioMixer::PlayMusic(*clip, true, 0.2f));
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the device mixes a few buffers of it
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    AudioMixer::StopMusic();
    EXPECT_FALSE(AudioMixer::IsMusicPlaying());
    EXPECT_TRUE(AudioMixer::PlayMusic(*clip, true, 0.2f)) << "the piece plays again after a stop";
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    auto missing = AudioClip::Stream("BGM", (file.path.parent_path() / "no-such-piece.mid").string(), 1);
    EXPECT_FALSE(AudioMixer::PlayMusic(*missing, true, 0.2f));
    EXPECT_FALSE(AudioMixer::IsMusicPlaying()) << "a piece that cannot be read stops the last one";
    AudioMixer::Close();
}

#if QUILLO_FLUIDSYNTH
namespace {
// What the mixer's own MIDI player makes of the piece in its first moments, as the device mixed it.
std::vector<int16_t> MixersOwnRendering(const std::string& midi, const std::string& soundFont, int volume, size_t samples) {
    static std::mutex lock;
    static std::vector<int16_t> heard;
    heard.clear();
    Mix_SetSoundFonts(soundFont.c_str());
    Mix_Music* music = Mix_LoadMUS(midi.c_str());
    if (!music) return {};
    Mix_SetPostMix([](void*, Uint8* stream, int bytes) {
        std::lock_guard guard(lock);
        auto* from = reinterpret_cast<int16_t*>(stream);
        heard.insert(heard.end(), from, from + bytes / 2);
    }, nullptr);
    Mix_VolumeMusic(volume);
    Mix_PlayMusic(music, 0);
    for (int waited = 0; waited < 100; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard guard(lock);
        if (heard.size() >= samples) break;
    }
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    heard.resize(std::min(heard.size(), samples));
    return heard;
}
}  // namespace

// The game plays its piece on a synthesiser of its own (only the instruments it uses loaded, fewer
// voices): it must sound exactly as the mixer's MIDI player did, at the game's music volume.
TEST(Music, TheGamesSynthesiserSoundsAsTheMixersMidiPlayer) {
    std::string soundFont = AudioMixer::FindSoundFont();
    if (soundFont.empty()) GTEST_SKIP() << "no soundfont on this machine";
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) GTEST_SKIP() << "no audio driver on this machine";
    ComposedFile file;
    constexpr int VOLUME = 26;  // the music's 0.2 on the mixer's scale
    constexpr size_t SAMPLES = 2 * 44100 / 2;  // half a second, a few notes in
    std::vector<int16_t> expected = MixersOwnRendering(file.path.string(), soundFont, VOLUME, SAMPLES);
    Mix_CloseAudio();
    ASSERT_EQ(expected.size(), SAMPLES) << "the mixer's player did not play";

    MidiSynth synth(soundFont, 44100);
    ASSERT_TRUE(synth.IsLoaded());
    synth.SetVolume(VOLUME / 128.0f);
    ASSERT_TRUE(synth.Start(file.path.string(), false));
    EXPECT_TRUE(synth.HoldsACutSoundFont()) << "the synthesiser holds only the piece's instruments";
    std::vector<int16_t> ours(SAMPLES, 0);
    for (size_t at = 0; at < SAMPLES; at += 2 * 1000) synth.MixInto(ours.data() + at, static_cast<int>(std::min<size_t>(1000, (SAMPLES - at) / 2)));
    ASSERT_GT(*std::max_element(expected.begin(), expected.end()), 100) << "the opening is heard";
    size_t differing = 0;
    for (size_t i = 0; i < SAMPLES; ++i) differing += expected[i] != ours[i];
    EXPECT_EQ(differing, 0u) << "of " << SAMPLES << " samples";
}

TEST(Music, TheWholePieceFitsTheSynthesisersVoices) {
    std::string soundFont = AudioMixer::FindSoundFont();
    if (soundFont.empty()) GTEST_SKIP() << "no soundfont on this machine";
    ComposedFile file;
    MidiSynth roomy(soundFont, 44100, 256);
    ASSERT_TRUE(roomy.IsLoaded());
    ASSERT_TRUE(roomy.Start(file.path.string(), false));
    std::vector<int16_t> block(2 * 4096);
    long frames = 0;
    while (roomy.IsPlaying() && frames < 44100L * 600) {
        roomy.MixInto(block.data(), 4096);
        frames += 4096;
    }
    MusicScore score = MusicComposer::Compose();
    double seconds = score.lengthBeats * score.SecondsPerBeat();
    // The player lets the last notes ring a few seconds before it reports the end.
    EXPECT_GE(frames / 44100.0, seconds) << "played to the end";
    EXPECT_LT(frames / 44100.0, seconds + 10) << "and only once";
    EXPECT_GT(roomy.MostVoicesSounding(), 0);
    EXPECT_LE(roomy.MostVoicesSounding(), MidiSynth::VOICES);
    EXPECT_FALSE(roomy.Start((file.path.parent_path() / "no-such-piece.mid").string(), false));
    EXPECT_FALSE(roomy.IsPlaying());
}

// A soundfont named by the player that is there but cannot be read (damaged, or not a soundfont at
// all) must not leave the game silent: the piece plays on the game's own synthesiser.
TEST(Music, AnUnreadableSoundfontPlaysTheSynthesisedPieceInstead) {
    const auto font = std::filesystem::temp_directory_path() / ("quillo-broken-" + std::to_string(::getpid()) + ".sf2");
    std::ofstream(font) << "RIFF, and then nothing a soundfont holds";
    const char* before = std::getenv("SDL_SOUNDFONTS");
    const std::string kept = before ? before : "";
    setenv("SDL_SOUNDFONTS", font.c_str(), 1);
    struct Restore {
        std::filesystem::path font;
        bool had;
        std::string kept;
        ~Restore() {
            AudioMixer::Close();
            if (had) setenv("SDL_SOUNDFONTS", kept.c_str(), 1); else unsetenv("SDL_SOUNDFONTS");
            std::filesystem::remove(font);
        }
    } restore{font, before != nullptr, kept};
    if (!AudioMixer::Open()) GTEST_SKIP() << "no audio driver on this machine";
    ASSERT_TRUE(AudioMixer::CanPlayMidi()) << "the broken file is taken for a soundfont until it is read";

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
#endif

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
