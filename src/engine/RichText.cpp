/*
 * Turns text with size and colour tags into styled runs in one pass from left to right. ReadTag
 * recognises a single tag at a '<' and changes no state; Parse acts on it, with one stack of open
 * sizes and one of open colours whose tops give the current style. Plain characters gather in a
 * pending string until a tag changes the style. StripTags joins the texts of the same runs, so it
 * removes exactly the tags that Parse applied.
 */
#include "engine/RichText.h"

#include <cctype>
#include <cstdlib>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<float> ParseSize(const std::string& value) {
    if (value.empty()) return std::nullopt;
    // strtof alone would also take leading spaces, signs, exponents and "inf", so only digits and
    // dots are let through to it.
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(value.c_str(), &end);
    // The end check catches what the character check lets by: in "1.5.2" strtof stops after 1.5,
    // and in "." it reads nothing.
    if (end != value.c_str() + value.size() || v <= 0) return std::nullopt;
    return v;
}

struct Tag {
    enum Kind { OpenSize, OpenColor, CloseSize, CloseColor } kind;
    float size = 0;
    Color color;
    size_t length = 0;  // characters the tag takes, '<' to '>'
};

// A recognised tag starting at text[pos] == '<', or nothing.
std::optional<Tag> ReadTag(const std::string& text, size_t pos) {
    // The first '>' closes the candidate. In "a<b<size=20>" the body read from the first '<' is
    // "b<size=20", which is no tag; Parse keeps that '<' as text and finds the real tag at the
    // second one.
    size_t close = text.find('>', pos);
    if (close == std::string::npos) return std::nullopt;
    std::string body = text.substr(pos + 1, close - pos - 1);
    Tag tag{};
    tag.length = close - pos + 1;
    if (body == "/size") {
        tag.kind = Tag::CloseSize;
        return tag;
    }
    if (body == "/color") {
        tag.kind = Tag::CloseColor;
        return tag;
    }
    if (body.rfind("size=", 0) == 0) {
        auto size = ParseSize(body.substr(5));
        if (!size) return std::nullopt;
        tag.kind = Tag::OpenSize;
        tag.size = *size;
        return tag;
    }
    if (body.rfind("color=", 0) == 0) {
        auto color = RichText::ParseHexColor(body.substr(6));
        if (!color) return std::nullopt;
        tag.kind = Tag::OpenColor;
        tag.color = *color;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(const std::string& hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Two digits make one channel: "#FF8000" gives 1, 128/255 (about 0.5) and 0, and alpha stays
    // 1. The length check above keeps hex[i + 1] inside the string and ch at 3 or less.
    for (size_t i = 1, ch = 0; i < hex.size(); i += 2, ++ch) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[ch] = (hi * 16 + lo) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<RichRun> RichText::Parse(const std::string& text) {
    std::vector<RichRun> runs;
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::string pending;

    auto currentStyle = [&] {
        RichRun r;
        if (!sizes.empty()) r.size = sizes.back();
        if (!colors.empty()) r.color = colors.back();
        return r;
    };
    // Has to run before either stack changes, because the pending text takes the style that holds
    // at the moment of the flush.
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun r = currentStyle();
        // Merging covers tags around nothing: "a<size=20></size>b" ends as the single run "ab".
        if (!runs.empty() && runs.back().size == r.size && runs.back().color == r.color) {
            runs.back().text += pending;
        } else {
            r.text = pending;
            runs.push_back(std::move(r));
        }
        pending.clear();
    };

    for (size_t i = 0; i < text.size();) {
        std::optional<Tag> tag;
        if (text[i] == '<') tag = ReadTag(text, i);
        bool applied = false;
        if (tag) {
            switch (tag->kind) {
                case Tag::OpenSize: flush(); sizes.push_back(tag->size); applied = true; break;
                case Tag::OpenColor: flush(); colors.push_back(tag->color); applied = true; break;
                case Tag::CloseSize:
                    // With separate stacks, tags may cross: after
                    // "<size=20><color=#FF0000>x</size>" the size is gone but the colour still
                    // holds.
                    if (!sizes.empty()) { flush(); sizes.pop_back(); applied = true; }
                    break;
                case Tag::CloseColor:
                    if (!colors.empty()) { flush(); colors.pop_back(); applied = true; }
                    break;
            }
        }
        if (applied) {
            i += tag->length;
        } else {
            // Moves on by one character, not by the whole rejected tag, so a tag that starts
            // inside it is still found.
            pending += text[i];
            ++i;
        }
    }
    flush();
    return runs;
}

std::string RichText::StripTags(const std::string& text) {
    std::string out;
    for (const RichRun& r : Parse(text)) out += r.text;
    return out;
}
