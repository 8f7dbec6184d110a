#pragma once
// A General MIDI soundfont cut down to the instruments one MIDI piece plays. A whole General MIDI
// set is a couple of thousand instrument zones, which a synthesiser holds in memory (megabytes)
// however few of them a piece uses; the cut keeps the chosen presets exactly as they were, with
// their instruments and samples, and nothing else.
#include <cstdint>
#include <string>
#include <vector>

class SoundFontCut {
public:
    struct Preset {
        int bank = 0;
        int program = 0;
        bool operator==(const Preset&) const = default;
        bool operator<(const Preset& o) const { return bank != o.bank ? bank < o.bank : program < o.program; }
    };

    // The presets a MIDI file's notes sound on, in order; empty when the file cannot be read or
    // selects banks (then which preset plays depends on the synthesiser's bank rules).
    static std::vector<Preset> PlayedBy(const std::string& midiPath);

    // A soundfont file holding only these presets of `soundFont`; empty when one of them is not
    // in it or the file is not a soundfont this can cut (24-bit or ROM samples).
    static std::vector<uint8_t> Make(const std::string& soundFont, const std::vector<Preset>& presets);

    // The presets a soundfont file holds (a cut one or any other), in its own order.
    static std::vector<Preset> PresetsIn(const std::vector<uint8_t>& soundFont);
};
