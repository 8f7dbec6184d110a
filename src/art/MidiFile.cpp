/*
 * Serialises a score into the bytes of a MIDI file, wholly in memory, and can then save them. Each
 * track is gathered as events at absolute ticks in whatever order is handy; Track sorts them,
 * turns the times into gaps and adds the chunk header. All tracks get the same end tick, so they
 * close together unless a note runs past it.
 */
#include "art/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace MidiFile {
namespace {

// `bytes` is the message without its time. Orders in use are 0 for setup, 1 for note off and 2 for
// note on.
struct TimedEvent {
    long tick;
    int order;  // at one tick a note ends before the next begins
    std::vector<uint8_t> bytes;
};

// Seven bits per byte, highest group first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60. The do-while makes zero still give one byte, and five groups hold any 32-bit value.
void PutVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (n--) out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Positions are rounded from the start of the score, so rounding errors do not add up from note to
// note.
long Ticks(double beats) { return std::lround(beats * kTicksPerBeat); }

// Expects ticks of 0 or more, as gaps are stored unsigned. The stable sort keeps setup messages in
// the order they were added.
std::vector<uint8_t> Track(std::vector<TimedEvent> events, long endTick) {
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<uint8_t> body;
    long now = 0;
    for (const TimedEvent& e : events) {
        PutVariableLength(body, static_cast<uint32_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // A last event beyond endTick would make the gap negative; it becomes 0 and the track ends
    // with that event.
    PutVariableLength(body, static_cast<uint32_t>(std::max(0L, endTick - now)));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});  // end of track
    std::vector<uint8_t> track{'M', 'T', 'r', 'k'};
    PutBigEndian(track, static_cast<uint32_t>(body.size()), 4);
    track.insert(track.end(), body.begin(), body.end());
    return track;
}

std::vector<uint8_t> TempoTrack(const MusicScore& score, long endTick) {
    // 120 beats per minute gives 500,000, written as 07 A1 20. The tempo must be above about 3.6
    // to fit the three bytes.
    uint32_t microsPerBeat = static_cast<uint32_t>(std::lround(60000000.0 / score.beatsPerMinute));
    std::vector<TimedEvent> events;
    events.push_back({0, 0, {0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                             static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)}});
    // The 2 is a power of two, so the beat is a quarter note.
    events.push_back({0, 0, {0xFF, 0x58, 0x04, static_cast<uint8_t>(score.beatsPerBar), 2, 24, 8}});
    return Track(events, endTick);
}

std::vector<uint8_t> PartTrack(const MusicScore& score, int index, long endTick) {
    const MusicPart& part = score.parts[index];
    uint8_t ch = static_cast<uint8_t>(part.channel & 0x0F);
    auto control = [ch](int number, int value) {
        // Values are masked, not clamped: 128 would become 0.
        return std::vector<uint8_t>{static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(number), static_cast<uint8_t>(value & 0x7F)};
    };
    std::vector<TimedEvent> events;
    events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(part.program & 0x7F)}});
    events.push_back({0, 0, control(7, part.volume)});
    events.push_back({0, 0, control(10, part.pan)});
    events.push_back({0, 0, control(91, part.reverb)});
    for (const MusicNote& n : score.notes) {
        if (n.part != index) continue;
        // At least one tick long; at equal ticks the note off would sort before its own note on
        // and leave the note sounding.
        long on = Ticks(n.beat), off = std::max(on + 1, Ticks(n.beat + n.beats));
        uint8_t key = static_cast<uint8_t>(std::clamp(n.key, 0, 127));
        // Velocity starts at 1 because a note on with velocity 0 means note off.
        events.push_back({on, 2, {static_cast<uint8_t>(0x90 | ch), key, static_cast<uint8_t>(std::clamp(n.velocity, 1, 127))}});
        events.push_back({off, 1, {static_cast<uint8_t>(0x80 | ch), key, 0}});
    }
    return Track(events, endTick);
}

}  // namespace

std::vector<uint8_t> Encode(const MusicScore& score) {
    long endTick = Ticks(score.lengthBeats);
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    PutBigEndian(out, 6, 4);
    PutBigEndian(out, 1, 2);  // several tracks played together
    // One more than the parts, for the tempo track.
    PutBigEndian(out, static_cast<uint32_t>(score.parts.size() + 1), 2);
    PutBigEndian(out, kTicksPerBeat, 2);
    auto append = [&out](const std::vector<uint8_t>& track) { out.insert(out.end(), track.begin(), track.end()); };
    append(TempoTrack(score, endTick));
    for (int i = 0; i < static_cast<int>(score.parts.size()); ++i) append(PartTrack(score, i, endTick));
    return out;
}

// An existing file at `path` is emptied on opening, so a failed write does not leave the old
// contents.
bool Write(const std::string& path, const MusicScore& score) {
    std::vector<uint8_t> bytes = Encode(score);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace MidiFile
