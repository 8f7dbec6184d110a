/*
 * Supplies the current time, real or overridden, and converts between time points and local
 * calendar text. The override lives in file-wide state behind one mutex, and parsing reads it
 * through Now() to fill in an absent year. Formatting and parsing walk the pattern the same way,
 * trying the field table at each position and treating what doesn't match as a literal. Parsed
 * fields end in MakeLocal, which rejects impossible dates.
 */
#include "engine/LocalClock.h"

#include <ctime>
#include <mutex>

namespace {
// Guards the flag and the time together, so a reader can't see the flag set with an older time.
std::mutex g_Mutex;
bool g_HasOverride = false;
LocalClock::TimePoint g_Override;

std::tm ToLocal(LocalClock::TimePoint when) {
    std::time_t t = LocalClock::Clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

bool StartsWith(const std::string& s, size_t at, const char* token) {
    return s.compare(at, std::char_traits<char>::length(token), token) == 0;
}

// Width is a minimum and the sign comes on top of it: 7 at width 2 gives "07", -5 gives "-05", and
// a longer number is not cut.
std::string Pad(int value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Reads exactly `width` decimal digits.
bool ReadDigits(const std::string& text, size_t& at, int width, int& out) {
    // On failure neither `at` nor `out` has changed, since both are written only after the last
    // digit.
    if (at + width > text.size()) return false;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += width;
    out = value;
    return true;
}

struct Field {
    const char* token;
    int width;
};
// The order must match the `values` arrays in FormatDate and ParseDate, which share its index.
// Case tells month (MM) from minute (mm).
const Field kFields[] = {{"yyyy", 4}, {"MM", 2}, {"dd", 2}, {"HH", 2}, {"mm", 2}, {"ss", 2}};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long CivilDays(int y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end. For 1970-01-01, y becomes
    // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

LocalClock::TimePoint LocalClock::Now() {
    std::lock_guard lock(g_Mutex);
    return g_HasOverride ? g_Override : Clock::now();
}

void LocalClock::SetOverride(TimePoint now) {
    std::lock_guard lock(g_Mutex);
    g_HasOverride = true;
    g_Override = now;
}

void LocalClock::ClearOverride() {
    std::lock_guard lock(g_Mutex);
    g_HasOverride = false;
}

bool LocalClock::HasOverride() {
    std::lock_guard lock(g_Mutex);
    return g_HasOverride;
}

std::string LocalClock::FormatDate(TimePoint when, const std::string& pattern) {
    std::tm tm = ToLocal(when);
    const int values[] = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        bool matched = false;
        for (size_t f = 0; f < std::size(kFields); ++f) {
            if (StartsWith(pattern, i, kFields[f].token)) {
                out += Pad(values[f], kFields[f].width);
                i += std::char_traits<char>::length(kFields[f].token);
                matched = true;
                break;
            }
        }
        if (!matched) out += pattern[i++];
    }
    return out;
}

std::optional<LocalClock::TimePoint> LocalClock::MakeLocal(int year, int month, int day, int hour, int minute,
                                                           int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // Lets mktime work out whether daylight saving applies on that date; 0 would shift summer
    // times where it does.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime rolls the 31st of April into May; such a date does not exist.
    if (tm.tm_year != year - 1900 || tm.tm_mon != month - 1 || tm.tm_mday != day) return std::nullopt;
    return Clock::from_time_t(t);
}

std::optional<LocalClock::TimePoint> LocalClock::ParseDate(const std::string& text, const std::string& pattern) {
    std::tm now = ToLocal(Now());
    // Same order as kFields; fields absent from the pattern keep these values.
    int values[] = {now.tm_year + 1900, 1, 1, 0, 0, 0};
    size_t at = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        bool matched = false;
        for (size_t f = 0; f < std::size(kFields); ++f) {
            if (StartsWith(pattern, i, kFields[f].token)) {
                if (!ReadDigits(text, at, kFields[f].width, values[f])) return std::nullopt;
                i += std::char_traits<char>::length(kFields[f].token);
                matched = true;
                break;
            }
        }
        if (matched) continue;
        if (at >= text.size() || text[at] != pattern[i]) return std::nullopt;
        ++at;
        ++i;
    }
    // Text left over after the pattern ends is a mismatch.
    if (at != text.size()) return std::nullopt;
    return MakeLocal(values[0], values[1], values[2], values[3], values[4], values[5]);
}

int LocalClock::DaysBetween(TimePoint from, TimePoint to) {
    std::tm a = ToLocal(from);
    std::tm b = ToLocal(to);
    // Counts dates, not elapsed hours: 23:59 to 00:01 the next day is 1, and days of 23 or 25
    // hours still count as one.
    long long days = CivilDays(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday) -
                     CivilDays(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday);
    return static_cast<int>(days);
}
