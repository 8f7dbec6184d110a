/*
 * Turns the bytes of a MIDI file into one list of channel events timed in seconds. The file is
 * loaded whole, then bounded readers walk its header and its tracks one after another, gathering
 * events by tick and tempo changes in one shared map. Ticks become seconds only once the last
 * track is read, since a tempo change in one track sets the pace of them all.
 */
#include "app/MidiEvents.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {
// A cursor that never passes `end`: reading too far gives zeros and sets `failed`, which stays
// set, so several values can be read and checked once.
struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    size_t end = 0;
    bool failed = false;

    uint8_t Byte() {
        if (at >= end) {
            failed = true;
            return 0;
        }
        return bytes[at++];
    }
    uint32_t Fixed(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = (v << 8) | Byte();
        return v;
    }
    // Seven bits a byte, high bits first, the top bit saying that more follow: 0x81 0x48 gives 1 *
    // 128 + 72 = 200. A fourth byte that still asks for more is a failure.
    uint32_t Variable() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t c = Byte();
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80)) return v;
        }
        failed = true;
        return v;
    }
    void Skip(uint32_t count) {
        // Compared with what is left, since `at + count` could wrap round where size_t has 32
        // bits.
        if (count > end - at) failed = true;
        at = failed ? end : at + count;
    }
};

struct TickEvent {
    long tick = 0;
    size_t order = 0;
    MidiEvent event;
};

// Data bytes each channel event carries after its status.
int DataBytes(uint8_t status) {
    uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}
}  // namespace

bool MidiEvents::Read(const std::string& path) {
    events.clear();
    lengthSeconds = 0;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader header{bytes, 0, bytes.size()};
    if (header.Fixed(4) != 0x4D546864 || header.Fixed(4) != 6) return false;  // "MThd"
    header.Fixed(2);
    const uint32_t tracks = header.Fixed(2);
    const uint32_t division = header.Fixed(2);
    if (header.failed || division == 0 || (division & 0x8000)) return false;

    std::vector<TickEvent> timed;
    std::map<long, uint32_t> tempos{{0, 500000}};  // microseconds per beat from each tick on
    long lastTick = 0;
    size_t at = header.at;
    for (uint32_t t = 0; t < tracks; ++t) {
        Reader chunk{bytes, at, bytes.size()};
        const uint32_t name = chunk.Fixed(4);
        const uint32_t length = chunk.Fixed(4);
        if (chunk.failed || length > bytes.size() - chunk.at) return false;
        Reader track{bytes, chunk.at, chunk.at + length};
        // The next chunk is found by the stated length, even when an end-of-track event stops this
        // track sooner.
        at = chunk.at + length;
        if (name != 0x4D54726B) continue;  // not "MTrk": a chunk of another kind is skipped
        long tick = 0;
        uint8_t running = 0;
        while (track.at < track.end && !track.failed) {
            tick += static_cast<long>(track.Variable());
            uint8_t status = track.Byte();
            if (status == 0xFF) {
                uint8_t type = track.Byte();
                uint32_t size = track.Variable();
                if (type == 0x51 && size == 3) {
                    tempos[tick] = track.Fixed(3);
                } else {
                    track.Skip(size);
                }
                if (type == 0x2F) break;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                track.Skip(track.Variable());
                continue;
            }
            MidiEvent event;
            if (status < 0x80) {  // running status: the byte read was the first data byte
                if (!running) return false;
                event.first = status;
                status = running;
            } else {
                event.first = track.Byte();
            }
            running = status;
            event.status = status;
            if (DataBytes(status) == 2) event.second = track.Byte();
            timed.push_back({tick, timed.size(), event});
        }
        if (track.failed) return false;
        lastTick = std::max(lastTick, tick);
    }

    // Tracks were read one after another; a stable sort merges them and keeps the file's order
    // within a tick.
    std::stable_sort(timed.begin(), timed.end(), [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
    // Ticks to seconds through the tempo map.
    auto secondsAt = [&](long tick) {
        // Adds up the stretches between tempo changes. At 480 ticks a beat, with 500000 from tick
        // 0 and 250000 from tick 960, tick 1440 is 1.0 + 0.25 = 1.25 seconds.
        double seconds = 0;
        long from = 0;
        uint32_t micros = 500000;
        for (const auto& [changeTick, changeMicros] : tempos) {
            if (changeTick >= tick) break;
            seconds += static_cast<double>(changeTick - from) * micros / 1e6 / division;
            from = changeTick;
            micros = changeMicros;
        }
        return seconds + static_cast<double>(tick - from) * micros / 1e6 / division;
    };
    // `events` is filled only here, so a file refused earlier leaves it empty.
    for (TickEvent& e : timed) {
        e.event.seconds = secondsAt(e.tick);
        events.push_back(e.event);
    }
    lengthSeconds = secondsAt(lastTick);
    return lengthSeconds > 0;
}
