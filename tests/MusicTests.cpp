// The composed background music: a well-formed MIDI file of a few minutes that the game's MIDI
// player accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

#include "art/MidiFile.h"
#include "art/MusicComposer.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"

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
    auto path = std::filesystem::temp_directory_path() / ("quillo-music-" + std::to_string(::getpid()) + ".mid");
    ASSERT_TRUE(MidiFile::Write(path.string(), MusicComposer::Compose()));
    auto clip = AudioClip::Stream("BGM", path.string(), 1);
    EXPECT_TRUE(AudioMixer::PlayMusic(*clip, true, 0.2f));
    EXPECT_TRUE(AudioMixer::IsMusicPlaying());
    AudioMixer::StopMusic();
    AudioMixer::Close();
    std::filesystem::remove(path);
}
