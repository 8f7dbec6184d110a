#pragma once
// A piece of music as notes on parts, counted in beats: what the composer writes, the MIDI file
// stores and the fallback synthesiser plays.
#include <string>
#include <vector>

struct MusicPart {
    std::string name;
    int program = 0;  // General MIDI instrument, from 0
    int channel = 0;
    int volume = 100; // 0..127
    int pan = 64;     // 0 left .. 127 right
    int reverb = 60;  // 0..127
};

struct MusicNote {
    int part = 0;        // index into the score's parts
    double beat = 0;     // start, in beats from the beginning
    double beats = 1;    // length, in beats
    int key = 60;        // MIDI key, 60 = middle C
    int velocity = 64;   // 1..127
};

struct MusicScore {
    double beatsPerMinute = 72;
    int beatsPerBar = 4;
    double lengthBeats = 0;  // where the piece ends and starts again
    std::vector<MusicPart> parts;
    std::vector<MusicNote> notes;

    double SecondsPerBeat() const { return 60.0 / beatsPerMinute; }
};
