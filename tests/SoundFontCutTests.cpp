// Cutting a General MIDI soundfont down to the presets a piece plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/AudioMixer.h"
#include "engine/SoundFontCut.h"

namespace {
using Preset = SoundFontCut::Preset;
using Bytes = std::vector<uint8_t>;

// A type-1 MIDI file of these tracks (each a list of events with their delta times, no end marker).
Bytes Midi(const std::vector<Bytes>& tracks) {
    // The header chunk: a length of 6, format 1, the track count and 96 ticks to a quarter note,
    // each with the high byte first. The count is written as one byte, so at most 255 tracks fit.
    Bytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<uint8_t>(tracks.size()), 0, 96};
    // Each track is copied, because its end marker is added to it before its length is taken.
    for (Bytes track : tracks) {
        track.insert(track.end(), {0, 0xFF, 0x2F, 0});
        // Only the two low bytes of the length are written, so a track has to stay below 65,536
        // bytes.
        out.insert(out.end(), {'M', 'T', 'r', 'k', 0, 0, static_cast<uint8_t>(track.size() >> 8), static_cast<uint8_t>(track.size())});
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// Owns a file for as long as the object lives. The process id keeps parallel runs apart, but two
// live objects with the same name would share one file.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const Bytes& bytes, const char* name) {
        path = std::filesystem::temp_directory_path() / ("quillo-cut-" + std::to_string(::getpid()) + "-" + name);
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path); }
};
}  // namespace

TEST(SoundFontCut, APieceNamesThePresetsItsNotesSoundOn) {
    struct Case {
        const char* what;
        std::vector<Bytes> tracks;
        std::vector<Preset> played;
    };
    // A preset is a bank and a program. The expected lists are in ascending order without repeats:
    // two notes on program 40 give one entry, and 32 comes before 89 although 89 is set on an
    // earlier track.
    const std::vector<Case> cases = {
        {"a program, then notes (running status)", {{0, 0xC2, 40, 0, 0x92, 60, 90, 10, 62, 90, 10, 0x82, 60, 0}}, {{0, 40}}},
        {"a note before the program plays on the first preset",
         {{0, 0x90, 60, 90, 10, 0xC0, 5, 0, 0x90, 62, 90}}, {{0, 0}, {0, 5}}},
        {"a program on a channel without notes is not played", {{0, 0xC3, 70, 0, 0xC1, 20, 0, 0x91, 60, 90}}, {{0, 20}}},
        {"the drum channel plays from the drum bank", {{0, 0xC9, 16, 0, 0x99, 36, 100}, {0, 0x99, 38, 0}}, {{128, 16}}},
        {"a velocity of nought is no note", {{0, 0xC4, 9, 0, 0x94, 60, 0}}, {}},
        {"programs and notes on tracks of their own",
         {{0, 0xFF, 0x51, 3, 7, 0xA1, 0x20}, {0, 0xC0, 89, 0, 0xB0, 7, 100, 0, 0x90, 48, 80}, {0, 0xC1, 32, 5, 0x91, 36, 80}},
         {{0, 32}, {0, 89}}},
        {"a bank select: what plays is the synthesiser's call", {{0, 0xB0, 0, 1, 0, 0xC0, 5, 0, 0x90, 60, 90}}, {}},
    };
    for (const Case& c : cases) {
        TempFile file(Midi(c.tracks), "piece.mid");
        EXPECT_EQ(SoundFontCut::PlayedBy(file.path.string()), c.played) << c.what;
    }
    Bytes cutShort = Midi({{0, 0xC0, 5, 0, 0x90, 60, 90}});
    // Removes the four bytes of the end marker and the note's last two, while the track header
    // still announces all 11 bytes.
    cutShort.resize(cutShort.size() - 6);
    TempFile shortFile(cutShort, "short.mid");
    EXPECT_TRUE(SoundFontCut::PlayedBy(shortFile.path.string()).empty()) << "a file that ends inside its track";
    EXPECT_TRUE(SoundFontCut::PlayedBy("/no/such/piece.mid").empty());
}

TEST(SoundFontCut, TheCutHoldsExactlyTheChosenPresets) {
    std::string font = AudioMixer::FindSoundFont();
    // The search may give several paths joined by semicolons, and the cut needs exactly one file.
    if (font.empty() || font.find(';') != std::string::npos) GTEST_SKIP() << "no single soundfont on this machine";
    std::vector<Preset> chosen = {{0, 4}, {0, 89}, {0, 0}};
    Bytes cut = SoundFontCut::Make(font, chosen);
    ASSERT_FALSE(cut.empty());
    std::vector<Preset> held = SoundFontCut::PresetsIn(cut);
    // Both lists are sorted because only the set of presets matters, not the order in which the
    // cut stores them.
    std::sort(held.begin(), held.end());
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(held, chosen);
    EXPECT_LT(cut.size(), std::filesystem::file_size(font) / 4) << "the cut leaves the other instruments out";
    std::ifstream whole(font, std::ios::binary);
    EXPECT_GT(SoundFontCut::PresetsIn(Bytes(std::istreambuf_iterator<char>(whole), {})).size(), 100u) << "a General MIDI set";

    // One missing preset empties the whole result, even though the other one exists.
    EXPECT_TRUE(SoundFontCut::Make(font, {{0, 4}, {77, 3}}).empty()) << "a preset the font lacks";
    // A well-formed RIFF header whose form is WAVE, so checking the first four bytes alone would
    // not be enough to reject it.
    TempFile notAFont(Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not.sf2");
    EXPECT_TRUE(SoundFontCut::Make(notAFont.path.string(), {{0, 0}}).empty());
    EXPECT_TRUE(SoundFontCut::Make("/no/such/font.sf2", {{0, 0}}).empty());
}
