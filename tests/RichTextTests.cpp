/*
 * Feeds marked-up strings to RichText::Parse and compares the styled runs that come back, then
 * checks what StripTags leaves of the same kind of markup. The first test is a table: each row
 * holds an input and its expected runs, and ExpectRuns compares the two. The rule behind many rows
 * is that markup which is not understood stays in the text as ordinary characters and changes no
 * style.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/RichText.h"

namespace {

// An empty optional is itself an expectation: the run must then carry no size or colour.
struct Expected {
    std::string text;
    std::optional<float> size;
    std::optional<unsigned> rgb;  // colour without alpha
};

struct Case {
    const char* name;
    std::string input;
    std::vector<Expected> runs;
};

void ExpectRuns(const Case& c) {
    SCOPED_TRACE(c.name);
    std::vector<RichRun> runs = RichText::Parse(c.input);
    // Equal counts are needed before indexing both lists. A failed ASSERT leaves only this
    // function, so the remaining cases still run.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].size, c.runs[i].size);
        // Both sides must agree on having a colour before either optional is dereferenced.
        ASSERT_EQ(runs[i].color.has_value(), c.runs[i].rgb.has_value());
        if (runs[i].color) {
            EXPECT_EQ(*runs[i].color, Color::FromHex(*c.runs[i].rgb));
        }
    }
}

}  // namespace

// A closing tag ends the innermost open tag of its own kind: in the nested case c goes back to 10
// after 20 closes, and in the independent case b keeps size 30 although the colour has ended.
TEST(RichText, ParsesTagsIntoStyledRuns) {
    const std::vector<Case> cases = {
        {"plain", "Score 12", {{"Score 12", {}, {}}}},
        {"size", "a<size=66>b</size>c", {{"a", {}, {}}, {"b", 66.f, {}}, {"c", {}, {}}}},
        {"colour", "<color=#0EEEF1>SEASON</color>", {{"SEASON", {}, 0x0EEEF1}}},
        {"lower-case hex", "<color=#ff8800>x</color>", {{"x", {}, 0xFF8800}}},
        {"the home progress prefix",
         "<size=66><color=#0EEEF1>SEASON 1</color>    </size> 7/40",
         {{"SEASON 1", 66.f, 0x0EEEF1}, {"    ", 66.f, {}}, {" 7/40", {}, {}}}},
        {"nested sizes restore the outer one",
         "<size=10>a<size=20>b</size>c</size>",
         {{"a", 10.f, {}}, {"b", 20.f, {}}, {"c", 10.f, {}}}},
        {"kinds close independently", "<color=#FF0000><size=30>a</color>b</size>",
         {{"a", 30.f, 0xFF0000}, {"b", 30.f, {}}}},
        {"unclosed tag runs to the end", "<size=12>open", {{"open", 12.f, {}}}},
        {"empty tag pair leaves nothing", "<size=12></size>x", {{"x", {}, {}}}},
        {"unknown tag kept", "<b>bold</b>", {{"<b>bold</b>", {}, {}}}},
        {"bad size kept", "<size=abc>x", {{"<size=abc>x", {}, {}}}},
        {"empty size kept", "<size=>x", {{"<size=>x", {}, {}}}},
        {"short hex kept", "<color=#FFF>x", {{"<color=#FFF>x", {}, {}}}},
        {"non-hex digits kept", "<color=#GG0000>x", {{"<color=#GG0000>x", {}, {}}}},
        {"named colour kept", "<color=red>x</color>", {{"<color=red>x</color>", {}, {}}}},
        {"stray closing tag kept", "a</size>b", {{"a</size>b", {}, {}}}},
        {"unterminated bracket kept", "1 < 2 <size=4", {{"1 < 2 <size=4", {}, {}}}},
        {"newlines stay in runs", "one\n<size=5>two</size>", {{"one\n", {}, {}}, {"two", 5.f, {}}}},
        {"empty input", "", {}},
    };
    for (const Case& c : cases) ExpectRuns(c);
}

// With eight hex digits the last two are alpha, so 80 gives 128/255, about 0.502.
TEST(RichText, ColourWithAlphaChannel) {
    auto runs = RichText::Parse("<color=#11223380>half</color>");
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_TRUE(runs[0].color.has_value());
    EXPECT_NEAR(runs[0].color->r, 0x11 / 255.f, 1e-6);
    EXPECT_NEAR(runs[0].color->b, 0x33 / 255.f, 1e-6);
    EXPECT_NEAR(runs[0].color->a, 0x80 / 255.f, 1e-6);
}

TEST(RichText, StripTagsKeepsOnlyUnrecognisedMarkup) {
    // Spaces between tags survive: four before the closing size tag and one after it make the five
    // in the result.
    EXPECT_EQ(RichText::StripTags("<size=66><color=#0EEEF1>SEASON 1</color>    </size> 3/9"), "SEASON 1     3/9");
    // A closing tag with nothing open is kept, just like the unknown i tag.
    EXPECT_EQ(RichText::StripTags("<i>x</i></color>"), "<i>x</i></color>");
}
