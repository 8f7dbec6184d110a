#pragma once
// The two rich-text tags the game's texts use: <size=N> (N in canvas units) and <color=#RRGGBB>
// or <color=#RRGGBBAA>, each closed by </size> or </color>. Tags nest; a closing tag ends the
// innermost open tag of its kind. Anything that is not a well-formed tag of these two kinds
// (unknown tags, bad values, a closing tag with nothing open) stays in the text as written.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct RichRun {
    std::string text;
    std::optional<float> size;   // none: the text widget's own font size
    std::optional<Color> color;  // none: the text widget's own colour
    bool operator==(const RichRun&) const = default;
};

class RichText {
public:
    // Runs in order; neighbours with the same style are merged and empty runs dropped.
    // Newlines stay inside the runs' text.
    static std::vector<RichRun> Parse(const std::string& text);
    // The text with the recognised tags removed.
    static std::string StripTags(const std::string& text);
    static std::optional<Color> ParseHexColor(const std::string& hex);  // "#RRGGBB" or "#RRGGBBAA"
};
