#pragma once
// The local date and time the game sees. Tests and the soak run set an override to stand on a
// chosen day.
//
// Date patterns: yyyy (four-digit year), MM, dd, HH, mm, ss (two digits each); every other
// character stands for itself, so "MM/dd/YYY" writes the 15th of March as "03/15/YYY".
#include <chrono>
#include <optional>
#include <string>

class LocalClock {
public:
    using Clock = std::chrono::system_clock;
    using TimePoint = Clock::time_point;

    static TimePoint Now();
    static void SetOverride(TimePoint now);
    static void ClearOverride();
    static bool HasOverride();

    static std::string FormatDate(TimePoint when, const std::string& pattern);
    // Reads a text written with the pattern. Fields the pattern lacks come from Now() for the year
    // and are 1 for month and day, 0 for the time. Nothing when the text does not match the pattern
    // or names a date that does not exist (the 29th of February of a common year).
    static std::optional<TimePoint> ParseDate(const std::string& text, const std::string& pattern);

    // The local time of a calendar date (tests, the override).
    static std::optional<TimePoint> MakeLocal(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    // Whole calendar days from one local date to another (negative when `to` comes first).
    static int DaysBetween(TimePoint from, TimePoint to);
};
