#include "art/MusicComposer.h"

#include <algorithm>
#include <array>
#include <random>

namespace MusicComposer {
namespace {

enum Part { Pad, Piano, Melody, Bass };

// A chord as keys from low to high; the first is its root.
using Chord = std::array<int, 4>;
// F major and its friends, voiced close around middle C.
constexpr Chord Fmaj7{53, 57, 60, 64}, Dm7{50, 57, 60, 65}, Bbmaj7{46, 57, 62, 65}, Csus{48, 55, 60, 65},
    C7{48, 55, 58, 64}, Gm7{55, 58, 62, 65}, Am7{57, 60, 64, 67}, Ebmaj7{51, 58, 62, 67};

struct Section {
    std::array<Chord, 8> chords;
    bool piano;
    bool melody;
    unsigned tuneSeed;
};

// The sections in playing order: the texture thickens, thins and returns, and the last bar
// leads back to the first.
const Section kSections[] = {
    {{Fmaj7, Dm7, Bbmaj7, Csus, Fmaj7, Dm7, Bbmaj7, C7}, false, false, 0},
    {{Fmaj7, Dm7, Bbmaj7, Csus, Fmaj7, Am7, Bbmaj7, C7}, true, false, 0},
    {{Fmaj7, Dm7, Bbmaj7, Csus, Fmaj7, Dm7, Gm7, C7}, true, true, 11},
    {{Gm7, Am7, Bbmaj7, Csus, Gm7, Am7, Ebmaj7, C7}, true, true, 23},
    {{Bbmaj7, Am7, Gm7, Fmaj7, Bbmaj7, Am7, Gm7, Csus}, false, true, 37},
    {{Fmaj7, Dm7, Bbmaj7, Csus, Fmaj7, Am7, Bbmaj7, C7}, true, true, 11},
    {{Fmaj7, Dm7, Bbmaj7, Csus, Bbmaj7, Gm7, Csus, C7}, true, false, 0},
};

// F major pentatonic (F G A C D) from F4 to D6: no note of the tune can clash with a chord.
constexpr int kTuneKeys[] = {65, 67, 69, 72, 74, 77, 79, 81, 84, 86};

class Writer {
public:
    explicit Writer(MusicScore& score) : m_Score(score) {}

    void Note(Part part, double beat, double beats, int key, int velocity) {
        m_Score.notes.push_back({static_cast<int>(part), beat, beats, key, std::clamp(velocity, 1, 127)});
    }

    void PadBar(double bar, const Chord& chord) {
        for (int i = 1; i < 4; ++i) Note(Pad, bar, 4, chord[i], 46);
    }

    void BassBar(double bar, const Chord& chord, std::mt19937& random) {
        Note(Bass, bar, 2.5, chord[0] - 12, 58);
        int second = random() % 2 ? chord[0] - 12 + 7 : chord[0] - 12;  // the fifth, or the root again
        Note(Bass, bar + 2.5, 1.5, second, 50);
    }

    // A lazy broken chord: low, middle, high, middle, with a little give in the loudness.
    void PianoBar(double bar, const Chord& chord, std::mt19937& random) {
        const int order[] = {0, 1, 2, 3, 2, 1};
        const double at[] = {0, 0.5, 1.5, 2, 2.5, 3.5};
        for (int i = 0; i < 6; ++i)
            Note(Piano, bar + at[i], 1.5, chord[order[i]] + 12, 44 + static_cast<int>(random() % 12));
    }

    // Two-bar phrases that step through the scale, end on a long note and leave a bar of rest.
    void Tune(double start, unsigned seed) {
        std::mt19937 random(seed);
        int place = 3;
        for (int phrase = 0; phrase < 8; phrase += 3) {
            double beat = start + phrase * 4 + (random() % 2 ? 0.5 : 0);
            double end = start + phrase * 4 + 7;
            while (beat < end - 1.5) {
                int step = static_cast<int>(random() % 5) - 2;  // -2..2 scale steps
                place = std::clamp(place + step, 0, static_cast<int>(std::size(kTuneKeys)) - 1);
                double length = (random() % 3 == 0) ? 1.5 : 1.0;
                Note(Melody, beat, length, kTuneKeys[place], 54 + static_cast<int>(random() % 14));
                beat += length;
            }
            Note(Melody, beat, end + 1 - beat, kTuneKeys[std::min(place, 5)], 50);
        }
    }

private:
    MusicScore& m_Score;
};

}  // namespace

MusicScore Compose() {
    MusicScore score;
    score.beatsPerMinute = 68;
    score.parts = {{"Warm pad", 89, 0, 92, 64, 90},
                   {"Electric piano", 4, 1, 100, 44, 70},
                   {"Vibraphone", 11, 2, 104, 84, 80},
                   {"Bass", 32, 3, 104, 64, 40}};
    Writer writer(score);
    std::mt19937 random(5);
    double bar = 0;
    for (const Section& section : kSections) {
        if (section.melody) writer.Tune(bar, section.tuneSeed);
        for (const Chord& chord : section.chords) {
            writer.PadBar(bar, chord);
            writer.BassBar(bar, chord, random);
            if (section.piano) writer.PianoBar(bar, chord, random);
            bar += score.beatsPerBar;
        }
    }
    score.lengthBeats = bar;
    // Nothing rings past the end, so the piece comes round again exactly on the bar.
    for (MusicNote& note : score.notes) note.beats = std::min(note.beats, score.lengthBeats - note.beat);
    return score;
}

}  // namespace MusicComposer
