#pragma once
// The channel events of a standard MIDI file on one time line, in seconds from its start, with
// its tempo changes applied: what a synthesiser is told, and when.
#include <cstdint>
#include <string>
#include <vector>

struct MidiEvent {
    double seconds = 0;
    uint8_t status = 0;  // 0x80..0xEF: the kind of event and its channel
    uint8_t first = 0;
    uint8_t second = 0;
};

struct MidiEvents {
    std::vector<MidiEvent> events;  // in time order; events at one time in the file's order
    double lengthSeconds = 0;       // where the last track ends

    // Empty (and false) when the file cannot be read or is not a MIDI file of ticks per beat.
    bool Read(const std::string& path);
};
