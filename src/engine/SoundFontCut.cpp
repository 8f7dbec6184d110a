/*
 * Builds a smaller soundfont in memory with just the presets a MIDI file plays. PlayedBy walks the
 * tracks and gives bank and program pairs; Make follows those presets down to instruments and
 * samples, copying records and renumbering them in order of first use. The levels must be cut from
 * the top down, because copying one level fills the list of records the next one works through. A
 * failed check in PlayedBy or Make gives an empty result, not a partial one. PresetsIn lists the
 * presets in a font held in memory.
 */
#include "engine/SoundFontCut.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

// ---- little-endian fields ----

uint32_t Le(const uint8_t* at, int bytes) {
    // Starts at the highest byte, which is stored last: the bytes 34 12 read as 0x1234.
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | at[i];
    return v;
}
void PutLe(uint8_t* at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Append(std::vector<uint8_t>& out, const void* from, size_t bytes) {
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (bytes == 0) return;
    size_t at = out.size();
    out.resize(at + bytes);
    std::memcpy(out.data() + at, from, bytes);
}
void AppendLe(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutLe(b, v, 4);
    Append(out, b, 4);
}

// ---- the soundfont's parts ----

// Record sizes of the nine tables of a soundfont's preset data, in the order they are stored.
constexpr std::array<const char*, 9> TABLES = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
// TABLES, RECORD and the Table values share one order, so a Table value indexes the names, the
// record sizes and the table arrays alike.
constexpr std::array<size_t, 9> RECORD = {38, 4, 10, 4, 22, 4, 10, 4, 46};
enum Table { PHDR, PBAG, PMOD, PGEN, INST, IBAG, IMOD, IGEN, SHDR };

constexpr uint16_t GEN_INSTRUMENT = 41;
constexpr uint16_t GEN_SAMPLE = 53;
// A flag in a sample's type field: its points lie in a synthesiser's ROM, not in the file, so
// there is nothing to copy.
constexpr uint16_t SAMPLE_ROM = 0x8000;
constexpr uint16_t SAMPLE_STEREO = 2 | 4 | 8;  // right, left or linked: names a partner sample
constexpr uint32_t GUARD_POINTS = 46;          // the silence every sample is followed by

// The parts of a font needed for cutting. Each table keeps its terminal record, so Count is one
// more than the number of usable records. Record and Field do no bounds check; callers test the
// index first.
struct Font {
    std::vector<uint8_t> info;  // the INFO list, whole
    uint64_t smplAt = 0;        // where the 16-bit sample points start in the file
    uint32_t smplBytes = 0;
    std::array<std::vector<uint8_t>, 9> tables;

    size_t Count(Table t) const { return tables[t].size() / RECORD[t]; }
    const uint8_t* Record(Table t, size_t i) const { return tables[t].data() + i * RECORD[t]; }
    uint32_t Field(Table t, size_t i, size_t offset, int bytes) const { return Le(Record(t, i) + offset, bytes); }
};

// Splits the body of the pdta list into its tables. Chunks with other names are skipped, and a
// missing table fails the whole read.
bool ReadPresetData(const uint8_t* data, size_t size, Font& font) {
    for (size_t at = 0; at + 8 <= size;) {
        uint32_t bytes = Le(data + at + 4, 4);
        if (at + 8 + bytes > size) return false;
        for (size_t t = 0; t < TABLES.size(); ++t)
            if (std::memcmp(data + at, TABLES[t], 4) == 0) {
                // A broken last record would make Count round down and hide the leftover bytes.
                if (bytes % RECORD[t] != 0) return false;
                font.tables[t].assign(data + at + 8, data + at + 8 + bytes);
            }
        // RIFF chunks start at even offsets, so an odd one is followed by a pad byte its size
        // leaves out: 5 bytes of data take 8 + 5 + 1 = 14.
        at += 8 + bytes + (bytes & 1);
    }
    // Later code reads the last record of each table and computes Count - 1, so no table may be
    // empty.
    for (size_t t = 0; t < TABLES.size(); ++t)
        if (font.Count(static_cast<Table>(t)) < 1) return false;  // every table ends with a terminal record
    return true;
}

// Reads the file's structure, its INFO and preset data; the sample points stay on disk.
std::optional<Font> ReadFont(std::ifstream& file) {
    uint8_t head[12];
    if (!file.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "sfbk", 4))
        return std::nullopt;
    Font font;
    bool samples = false, presets = false;
    // The stored size leaves out the first 8 bytes. The sum is made in 64 bits because a size near
    // 4 GB would wrap in 32.
    uint64_t end = 8 + static_cast<uint64_t>(Le(head + 4, 4));
    for (uint64_t at = 12; at + 12 <= end;) {
        uint8_t list[12];
        file.seekg(static_cast<std::streamoff>(at));
        if (!file.read(reinterpret_cast<char*>(list), 12) || std::memcmp(list, "LIST", 4)) return std::nullopt;
        uint32_t bytes = Le(list + 4, 4);
        if (bytes < 4) return std::nullopt;
        bool isInfo = !std::memcmp(list + 8, "INFO", 4), isSamples = !std::memcmp(list + 8, "sdta", 4),
             isPresets = !std::memcmp(list + 8, "pdta", 4);
        if (isInfo || isPresets) {
            // A list's size includes its four-letter type, which was already read with the header.
            std::vector<uint8_t> body(bytes - 4);
            if (!file.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()))) return std::nullopt;
            if (isInfo) {
                // The 12-byte list header is kept with the body, so WriteFont can put the whole
                // list out again unchanged.
                font.info.assign(list, list + 12);
                font.info.insert(font.info.end(), body.begin(), body.end());
            } else if (!(presets = ReadPresetData(body.data(), body.size(), font))) {
                return std::nullopt;
            }
        } else if (isSamples) {
            // Only the chunk headers are read here, with a seek over each body. CutSamples later
            // fetches the points it needs from smplAt.
            for (uint64_t sub = at + 12; sub + 8 <= at + 8 + bytes;) {
                uint8_t chunk[8];
                file.seekg(static_cast<std::streamoff>(sub));
                if (!file.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
                uint32_t chunkBytes = Le(chunk + 4, 4);
                if (!std::memcmp(chunk, "sm24", 4)) return std::nullopt;  // 24-bit points: not cut
                if (!std::memcmp(chunk, "smpl", 4)) {
                    font.smplAt = sub + 8;
                    font.smplBytes = chunkBytes;
                    samples = true;
                }
                sub += 8 + chunkBytes + (chunkBytes & 1);
            }
        }
        at += 8 + bytes + (bytes & 1);
    }
    if (!samples || !presets || font.info.empty()) return std::nullopt;
    return font;
}

// ---- the cut ----

// Copies the zones [firstBag, endBag) of a preset or instrument with their modulators and
// generators into `out`, renaming what one generator points at through `rename`.
template <typename Rename>
bool CopyZones(const Font& font, Table bag, Table mod, Table gen, size_t firstBag, size_t endBag, uint16_t pointer,
               std::array<std::vector<uint8_t>, 9>& out, Rename rename) {
    // A zone stores only where its generators and modulators start; they end where those of the
    // next zone start. Zones starting at generators 10 and 14 mean that the first one owns 10 to
    // 13.
    for (size_t b = firstBag; b < endBag; ++b) {
        // The following zone is read as well, so the last one copied may at most be the one before
        // the terminal record.
        if (b + 1 >= font.Count(bag)) return false;
        size_t gens = font.Field(bag, b, 0, 2), gensEnd = font.Field(bag, b + 1, 0, 2);
        size_t mods = font.Field(bag, b, 2, 2), modsEnd = font.Field(bag, b + 1, 2, 2);
        // An end equal to the terminal record's index is still valid, since that record itself is
        // not copied.
        if (gensEnd < gens || modsEnd < mods || gensEnd >= font.Count(gen) || modsEnd >= font.Count(mod)) return false;
        uint8_t record[4];
        // The new start indices are the present lengths of the output tables, so they must be
        // taken before this zone's records are appended.
        PutLe(record, static_cast<uint32_t>(out[gen].size() / RECORD[gen]), 2);
        PutLe(record + 2, static_cast<uint32_t>(out[mod].size() / RECORD[mod]), 2);
        Append(out[bag], record, 4);
        Append(out[mod], font.Record(mod, mods), (modsEnd - mods) * RECORD[mod]);
        for (size_t g = gens; g < gensEnd; ++g) {
            uint8_t copy[4];
            std::memcpy(copy, font.Record(gen, g), 4);
            // Only this generator's value is an index into another table. The others are copied
            // byte for byte.
            if (Le(copy, 2) == pointer) {
                std::optional<uint16_t> renamed = rename(static_cast<uint16_t>(Le(copy + 2, 2)));
                if (!renamed) return false;
                PutLe(copy + 2, *renamed, 2);
            }
            Append(out[gen], copy, 4);
        }
    }
    return true;
}

// The index a record of the old font gets in the cut, taken in order of first use.
struct Renaming {
    // The two members are inverse maps: a position in oldIndex is the new index. Old indices 7, 3,
    // 7 come back as 0, 1, 0 and leave oldIndex as {7, 3}.
    std::map<uint16_t, uint16_t> newIndex;
    std::vector<uint16_t> oldIndex;
    std::optional<uint16_t> operator()(uint16_t old, size_t count) {
        if (static_cast<size_t>(old) + 1 >= count) return std::nullopt;  // past the table, or its terminal record
        // emplace leaves an existing entry alone, so a record used twice keeps its first number
        // and is copied once.
        auto [it, added] = newIndex.emplace(old, static_cast<uint16_t>(oldIndex.size()));
        if (added) oldIndex.push_back(old);
        return it->second;
    }
};

// Closes a table with the old font's terminal record, pointing its index field at `end`.
void Terminate(const Font& font, Table t, std::array<std::vector<uint8_t>, 9>& out, size_t offset, size_t end) {
    // An offset of SIZE_MAX means that the record has no index field to adjust.
    size_t at = out[t].size();
    Append(out[t], font.Record(t, font.Count(t) - 1), RECORD[t]);
    if (offset != SIZE_MAX) PutLe(out[t].data() + at + offset, static_cast<uint32_t>(end), 2);
}

// One level of the font's tree: presets point at instruments, instruments at samples. Each has
// its headers, their zones (bags) and the zones' modulators and generators.
struct Level {
    // The four tables of the level, which let the same copying code serve presets and instruments.
    Table header, bag, mod, gen;
    size_t firstBagField;  // where a header keeps the index of its first zone
    uint16_t pointer;      // the generator that names a record of the level below
};
// A preset header has its name, program and bank before the zone index, which puts it at byte 24;
// an instrument header has only the name, so it is at byte 20.
constexpr Level PRESETS{PHDR, PBAG, PMOD, PGEN, 24, GEN_INSTRUMENT};
constexpr Level INSTRUMENTS{INST, IBAG, IMOD, IGEN, 20, GEN_SAMPLE};

// Copies header `index` of the level and its zones; the copy points at its first zone in the cut.
template <typename Rename>
bool CopyHeader(const Font& font, const Level& level, size_t index, std::array<std::vector<uint8_t>, 9>& out,
                Rename rename) {
    std::vector<uint8_t>& headers = out[level.header];
    size_t at = headers.size();
    Append(headers, font.Record(level.header, index), RECORD[level.header]);
    // The zones are appended right after this, so the first one lands at the bag table's present
    // length.
    PutLe(headers.data() + at + level.firstBagField, static_cast<uint32_t>(out[level.bag].size() / RECORD[level.bag]), 2);
    // The zones end where those of the next header begin, so index must not be that of the
    // terminal record. Make's loop and Renaming both rule it out.
    return CopyZones(font, level.bag, level.mod, level.gen, font.Field(level.header, index, level.firstBagField, 2),
                     font.Field(level.header, index + 1, level.firstBagField, 2), level.pointer, out, rename);
}

// Ends each table of the level with its terminal record, pointing past the last one copied.
void CloseLevel(const Font& font, const Level& level, std::array<std::vector<uint8_t>, 9>& out) {
    // The order matters: each table is closed before the one it points into, so the counts written
    // hold copied records only, and the index points at the terminal record that is added next.
    Terminate(font, level.header, out, level.firstBagField, out[level.bag].size() / RECORD[level.bag]);
    Terminate(font, level.bag, out, 0, out[level.gen].size() / RECORD[level.gen]);
    std::vector<uint8_t>& bags = out[level.bag];
    // A bag record has two indices and Terminate sets only the first. The second, for modulators,
    // is in the last two bytes of the table.
    PutLe(bags.data() + bags.size() - 2, static_cast<uint32_t>(out[level.mod].size() / RECORD[level.mod]), 2);
    Terminate(font, level.mod, out, SIZE_MAX, 0);
    Terminate(font, level.gen, out, SIZE_MAX, 0);
}

bool CutSamples(const Font& font, std::ifstream& file, Renaming& samples, std::array<std::vector<uint8_t>, 9>& out,
                std::vector<uint8_t>& points) {
    // A stereo sample brings its partner: the synthesiser pairs them.
    for (size_t i = 0; i < samples.oldIndex.size(); ++i) {
        // The loop goes by index because the call below may append a partner to oldIndex, which
        // would invalidate an iterator. The added partner is visited in turn; its link back finds
        // an existing entry, so the list stops growing.
        uint16_t old = samples.oldIndex[i];
        uint16_t type = static_cast<uint16_t>(font.Field(SHDR, old, 44, 2));
        if (type & SAMPLE_ROM) return false;
        if (type & SAMPLE_STEREO && !samples(static_cast<uint16_t>(font.Field(SHDR, old, 42, 2)), font.Count(SHDR)))
            return false;
    }
    // Sample positions count 16-bit points, while the chunk size counts bytes.
    uint32_t totalPoints = font.smplBytes / 2;
    for (uint16_t old : samples.oldIndex) {
        uint8_t header[46];
        std::memcpy(header, font.Record(SHDR, old), 46);
        uint32_t start = Le(header + 20, 4), end = Le(header + 24, 4);
        // With start <= end <= totalPoints, the unsigned subtractions below cannot wrap.
        if (end < start || end > totalPoints) return false;
        // The points with the silence after them, as the file has it (zeros where it has less).
        uint32_t copied = std::min(end + GUARD_POINTS, totalPoints) - start;
        // Where this sample starts in the cut, in points. For start 1000, end 1500 and 1520 points
        // in the file, the resize adds 546 points, 520 are read and the last 26 stay zero.
        uint32_t at = static_cast<uint32_t>(points.size() / 2);
        points.resize(points.size() + 2 * static_cast<size_t>(end - start + GUARD_POINTS), 0);
        file.seekg(static_cast<std::streamoff>(font.smplAt + 2ull * start));
        if (!file.read(reinterpret_cast<char*>(points.data()) + 2ull * at, 2ll * copied)) return false;
        // Start, end and both loop points are absolute positions, so all four move by the same
        // distance. A sample from 1000 to 1500 with a loop start at 1100, placed at 200, gets 200,
        // 700 and 300.
        for (size_t field : {20u, 24u, 28u, 32u}) PutLe(header + field, Le(header + field, 4) - start + at, 4);
        // The first loop has given each partner a new index, so the lookup finds it even when the
        // partner's points are copied later.
        if (uint16_t type = static_cast<uint16_t>(Le(header + 44, 2)); type & SAMPLE_STEREO)
            PutLe(header + 42, samples.newIndex.at(static_cast<uint16_t>(Le(header + 42, 2))), 2);
        Append(out[SHDR], header, 46);
    }
    Terminate(font, SHDR, out, SIZE_MAX, 0);
    return true;
}

std::vector<uint8_t> WriteFont(const Font& font, const std::array<std::vector<uint8_t>, 9>& tables,
                               const std::vector<uint8_t>& points) {
    std::vector<uint8_t> presetData;
    // Room for nine chunk headers of 8 bytes and the tables themselves, so the appends need no
    // reallocation.
    presetData.reserve(8 * TABLES.size() + [&] {
        size_t bytes = 0;
        for (const auto& table : tables) bytes += table.size();
        return bytes;
    }());
    // Each record size is even, so these chunks need no pad byte.
    for (size_t t = 0; t < TABLES.size(); ++t) {
        Append(presetData, TABLES[t], 4);
        AppendLe(presetData, static_cast<uint32_t>(tables[t].size()));
        Append(presetData, tables[t].data(), tables[t].size());
    }
    std::vector<uint8_t> out;
    out.reserve(12 + font.info.size() + 1 + 20 + points.size() + 12 + presetData.size());
    Append(out, "RIFF", 4);
    AppendLe(out, 0);  // filled in below
    Append(out, "sfbk", 4);
    Append(out, font.info.data(), font.info.size());
    // The pad byte follows the list but is not counted in the size stored in its header.
    if (font.info.size() & 1) out.push_back(0);
    Append(out, "LIST", 4);
    // 4 bytes for the list type and 8 for the header of the chunk inside: 1000 bytes of points
    // give 1012. Points take two bytes each, so no padding is needed.
    AppendLe(out, static_cast<uint32_t>(4 + 8 + points.size()));
    Append(out, "sdtasmpl", 8);
    AppendLe(out, static_cast<uint32_t>(points.size()));
    Append(out, points.data(), points.size());
    Append(out, "LIST", 4);
    AppendLe(out, static_cast<uint32_t>(4 + presetData.size()));
    Append(out, "pdta", 4);
    Append(out, presetData.data(), presetData.size());
    // The total is known only now; it leaves out the RIFF tag and the size field itself.
    PutLe(out.data() + 4, static_cast<uint32_t>(out.size() - 8), 4);
    return out;
}

// ---- the piece ----

uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
    // MIDI files store the highest byte first, the reverse of the soundfont's fields.
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

std::optional<uint32_t> VariableLength(const std::vector<uint8_t>& b, size_t& at, size_t end) {
    // Each byte gives 7 bits, and its high bit says that another follows: 81 48 is 1 * 128 + 72 =
    // 200. A number not finished within four bytes or before end is refused. The caller's position
    // moves past the bytes read.
    uint32_t v = 0;
    for (int i = 0; i < 4 && at < end; ++i) {
        uint8_t c = b[at++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return v;
    }
    return std::nullopt;
}

// Counted from zero, so this is MIDI channel 10, the percussion channel of General MIDI.
// Soundfonts keep drum kits in bank 128.
constexpr int DRUM_CHANNEL = 9;
constexpr int DRUM_BANK = 128;

// What one channel does across all tracks. Times are in ticks, and -1 means that no such event was
// seen.
struct ChannelUse {
    long firstNote = -1, firstProgram = -1;
    std::set<int> programs;
};

// Walks one track's events; false on anything malformed or a bank select.
bool ReadTrack(const std::vector<uint8_t>& b, size_t at, size_t end, std::array<ChannelUse, 16>& channels) {
    // Ticks count from the start of each track, so times from different tracks can be compared.
    long tick = 0;
    uint8_t status = 0;
    while (at < end) {
        auto delta = VariableLength(b, at, end);
        if (!delta || at >= end) return false;
        tick += *delta;
        // Running status: a byte below 0x80 is already data and the last status still holds. After
        // 90 3C 40, a delta and 3E 40 make a second note-on.
        if (b[at] & 0x80) status = b[at++];
        if (status == 0xFF || status == 0xF0 || status == 0xF7) {
            // A meta event has a type byte before its length; system exclusive events have none.
            if (status == 0xFF && at++ >= end) return false;
            auto length = VariableLength(b, at, end);
            if (!length || at + *length > end) return false;
            at += *length;
            status = 0;  // no running status across meta and system events
            continue;
        }
        int kind = status & 0xF0, channel = status & 0x0F;
        // Catches a data byte with no status before it, at the start of a track or after a meta
        // event.
        if (kind < 0x80) return false;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (at + dataBytes > end) return false;
        ChannelUse& use = channels[channel];
        // A note-on with velocity 0 is a note-off and does not count. The earliest tick is kept
        // because several tracks may play on the same channel and are read one after another.
        if (kind == 0x90 && b[at + 1] > 0 && (use.firstNote < 0 || tick < use.firstNote)) use.firstNote = tick;
        if (kind == 0xC0) {
            use.programs.insert(b[at]);
            if (use.firstProgram < 0 || tick < use.firstProgram) use.firstProgram = tick;
        }
        // PlayedBy knows only bank 0 and the drum bank, so a file that chooses banks itself is
        // refused.
        if (kind == 0xB0 && (b[at] == 0 || b[at] == 32)) return false;  // a bank select
        at += dataBytes;
    }
    return true;
}

}  // namespace

std::vector<SoundFontCut::Preset> SoundFontCut::PlayedBy(const std::string& midiPath) {
    std::ifstream file(midiPath, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty and ends here too. 14 bytes are a full MIDI
    // header.
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4)) return {};
    std::array<ChannelUse, 16> channels;
    size_t tracks = Be(b, 10, 2);
    // The header's own length field is used, so a longer header is skipped correctly; the usual 6
    // bytes put the first track at 14.
    size_t at = 8 + Be(b, 4, 4);
    for (size_t t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || std::memcmp(b.data() + at, "MTrk", 4)) return {};
        size_t length = Be(b, at + 4, 4);
        if (at + 8 + length > b.size() || !ReadTrack(b, at + 8, at + 8 + length, channels)) return {};
        at += 8 + length;
    }
    // The set drops presets shared by several channels and gives the result a sorted order.
    std::set<Preset> played;
    for (int ch = 0; ch < 16; ++ch) {
        const ChannelUse& use = channels[ch];
        if (use.firstNote < 0) continue;  // a channel without notes sounds nothing
        int bank = ch == DRUM_CHANNEL ? DRUM_BANK : 0;
        // A note before any program change plays on the channel's first preset.
        if (use.firstProgram < 0 || use.firstNote < use.firstProgram) played.insert({bank, 0});
        // A first note at tick 0 with program 5 set at tick 480 gives presets 0 and 5 of bank 0.
        // On the same tick the program change is taken to come first.
        for (int program : use.programs) played.insert({bank, program});
    }
    return {played.begin(), played.end()};
}

std::vector<uint8_t> SoundFontCut::Make(const std::string& soundFont, const std::vector<Preset>& presets) {
    std::ifstream file(soundFont, std::ios::binary);
    // The stream stays open after this, since CutSamples reads the points from it.
    std::optional<Font> font = ReadFont(file);
    if (!font) return {};
    std::array<std::vector<uint8_t>, 9> out;
    Renaming instruments, samples;
    std::set<Preset> wanted(presets.begin(), presets.end()), found;
    // The terminal record is not a preset.
    size_t presetCount = font->Count(PHDR) - 1;
    for (size_t p = 0; p < presetCount; ++p) {
        Preset preset{static_cast<int>(font->Field(PHDR, p, 22, 2)), static_cast<int>(font->Field(PHDR, p, 20, 2))};
        // When the font lists the same bank and program twice, the first one is used.
        if (!wanted.count(preset) || !found.insert(preset).second) continue;
        auto toInstrument = [&](uint16_t old) { return instruments(old, font->Count(INST)); };
        if (!CopyHeader(*font, PRESETS, p, out, toInstrument)) return {};
    }
    // found holds only wanted presets, so a difference means the font lacks one of them.
    if (found != wanted) return {};
    // Closed only after the last preset is copied, since the terminal records must come last in
    // their tables.
    CloseLevel(*font, PRESETS, out);
    // Instruments are copied in the order of their new numbers, so each lands at the index the
    // preset generators were given. This loop adds to samples only, so oldIndex does not change
    // under it.
    for (uint16_t old : instruments.oldIndex) {
        auto toSample = [&](uint16_t oldSample) { return samples(oldSample, font->Count(SHDR)); };
        if (!CopyHeader(*font, INSTRUMENTS, old, out, toSample)) return {};
    }
    CloseLevel(*font, INSTRUMENTS, out);
    std::vector<uint8_t> points;
    if (!CutSamples(*font, file, samples, out, points)) return {};
    return WriteFont(*font, out, points);
}

std::vector<SoundFontCut::Preset> SoundFontCut::PresetsIn(const std::vector<uint8_t>& soundFont) {
    std::vector<Preset> presets;
    // Starts after the 12-byte RIFF header and goes from list to list. A list running past the end
    // stops the walk, and the presets found so far are returned.
    for (size_t at = 12; at + 12 <= soundFont.size();) {
        uint32_t bytes = Le(soundFont.data() + at + 4, 4);
        if (at + 8 + bytes > soundFont.size()) break;
        Font font;
        if (!std::memcmp(soundFont.data() + at + 8, "pdta", 4) && ReadPresetData(soundFont.data() + at + 12, bytes - 4, font))
            for (size_t p = 0; p + 1 < font.Count(PHDR); ++p)
                presets.push_back({static_cast<int>(font.Field(PHDR, p, 22, 2)), static_cast<int>(font.Field(PHDR, p, 20, 2))});
        at += 8 + bytes + (bytes & 1);
    }
    return presets;
}
