// The local clock's date texts and the random source's ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/LocalClock.h"
#include "engine/Random.h"

namespace {
// Sets the clock for as long as the object lives. The override is shared by the whole program, and
// clearing it in the destructor also covers a test that leaves early through an ASSERT.
struct ClockOverride {
    explicit ClockOverride(LocalClock::TimePoint t) { LocalClock::SetOverride(t); }
    ~ClockOverride() { LocalClock::ClearOverride(); }
};
}  // namespace

TEST(LocalClock, OverrideStandsInForNow) {
    auto day = *LocalClock::MakeLocal(2026, 3, 15, 10, 30, 0);
    {
        ClockOverride at(day);
        EXPECT_EQ(LocalClock::Now(), day);
    }
    // The inner scope has ended, so the override is gone and Now reads the real time again.
    EXPECT_FALSE(LocalClock::HasOverride());
    EXPECT_NE(LocalClock::Now(), day);
}

TEST(LocalClock, FormatsPatterns) {
    // Each part except the year is a single digit, so the results also show the padding to two
    // digits. Case matters in the patterns: MM is the month and mm the minutes.
    auto when = *LocalClock::MakeLocal(2026, 3, 5, 7, 8, 9);
    struct Case {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"MM/dd/YYY", "03/05/YYY"},  // YYY is no year field: the letters stay as written
        {"MM/dd/yyyy", "03/05/2026"},
        {"yyyy-MM-dd HH:mm:ss", "2026-03-05 07:08:09"},
        {"dd.MM", "05.03"},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalClock::FormatDate(when, c.pattern), c.expected) << c.pattern;
}

TEST(LocalClock, ParsesWhatItWritesAndTakesTheYearFromNow) {
    ClockOverride at(*LocalClock::MakeLocal(2027, 6, 1, 12, 0, 0));
    auto parsed = LocalClock::ParseDate("03/15/YYY", "MM/dd/YYY");
    ASSERT_TRUE(parsed.has_value());
    // The text holds no year, so 2027 comes from the overridden clock. The 12:00 of that clock is
    // not taken over: a date without a time means midnight.
    EXPECT_EQ(*parsed, *LocalClock::MakeLocal(2027, 3, 15));
    EXPECT_EQ(LocalClock::FormatDate(*parsed, "MM/dd/YYY"), "03/15/YYY");

    // Here the text names its own year, so 2024 wins over the clock's 2027 and the leap day is
    // accepted.
    auto full = LocalClock::ParseDate("2024-02-29 23:59:58", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(*full, *LocalClock::MakeLocal(2024, 2, 29, 23, 59, 58));
}

TEST(LocalClock, RejectsTextsThatNameNoDate) {
    ClockOverride at(*LocalClock::MakeLocal(2027, 6, 1));  // 2027 has no 29th of February
    // Besides impossible days and months, the list has texts that do not fit the pattern: one
    // digit where two are needed, other separators, a letter too many and a missing ending.
    const char* bad[] = {"02/29/YYY", "13/01/YYY", "04/31/YYY", "00/10/YYY", "3/15/YYY",
                         "03-15-YYY", "03/15/YYYY", "03/15/", "", "ab/cd/YYY"};
    for (const char* text : bad) EXPECT_FALSE(LocalClock::ParseDate(text, "MM/dd/YYY").has_value()) << text;
}

TEST(LocalClock, DaysBetweenCountsCalendarDays) {
    auto late = *LocalClock::MakeLocal(2026, 3, 15, 23, 59, 0);
    auto early = *LocalClock::MakeLocal(2026, 3, 16, 0, 1, 0);  // two minutes later, but the next day
    // The result is positive when the second date is the later one, and swapping the two only
    // changes the sign.
    EXPECT_EQ(LocalClock::DaysBetween(late, early), 1);
    EXPECT_EQ(LocalClock::DaysBetween(early, late), -1);
    EXPECT_EQ(LocalClock::DaysBetween(late, late), 0);
    // 2024 is a leap year, so the 29th of February lies in between and makes it two days.
    EXPECT_EQ(LocalClock::DaysBetween(*LocalClock::MakeLocal(2024, 2, 28), *LocalClock::MakeLocal(2024, 3, 1)), 2);
    EXPECT_EQ(LocalClock::DaysBetween(*LocalClock::MakeLocal(2025, 12, 31), *LocalClock::MakeLocal(2026, 1, 1)), 1);
}

TEST(Random, RangesStayInsideTheirBoundsAndSeedsRepeat) {
    Random::Seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);  // upper end excluded
        seen.insert(v);
        float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        // Unlike the whole-number range, the float range may return its upper end.
        ASSERT_LE(f, 2.5f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // All of 0 to 4 must turn up in the 2000 draws, so a range that never reached one end would
    // fail here.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its first argument instead of failing.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(7, 2), 7);

    // Eight draws out of a million values make a chance match between two different sequences very
    // unlikely.
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000000));
        return out;
    };
    Random::Seed(7);
    auto a = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), a);
}
