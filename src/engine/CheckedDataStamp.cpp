#include "engine/CheckedDataStamp.h"

#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/Files.h"

namespace {

constexpr const char* MARK = "quillo checked data 1";
// A designer who edits a file again and again leaves an entry for every version; past this many
// the stamp starts afresh.
constexpr size_t LONGEST_STAMP = 256;

// A text as the stamp knows it: its checksum and its length. The checksum is the standard
// library's string hash, which is the same in every run of one build, and the stamp holds only
// one build's entries.
struct Known {
    size_t textSum = 0, textSize = 0, schemaSum = 0, schemaSize = 0;
    auto operator<=>(const Known&) const = default;
};

Known KnownAs(const std::string& text, const std::string& schemaText) {
    const std::hash<std::string_view> sum;
    return {sum(text), text.size(), sum(schemaText), schemaText.size()};
}

std::mutex g_Lock;
std::string g_File;                 // where new entries are written; empty when nothing is remembered
std::string g_Build;
std::set<Known> g_Sound;            // every entry read or found this run
std::set<Known> g_Own;              // the ones that go into g_File

// The entries of a stamp written by `build`; none from a missing, foreign or unreadable file.
std::set<Known> Read(const std::string& file, const std::string& build) {
    std::set<Known> entries;
    auto text = Files::ReadAll(file);
    if (!text) return entries;
    std::istringstream in(*text);
    std::string mark, buildLine;
    if (!std::getline(in, mark) || mark != MARK || !std::getline(in, buildLine) || buildLine != "build " + build)
        return entries;
    Known entry;
    while (in >> entry.textSum >> entry.textSize >> entry.schemaSum >> entry.schemaSize) entries.insert(entry);
    return entries;
}

std::string Written(const std::string& build, const std::set<Known>& entries) {
    std::ostringstream out;
    out << MARK << "\nbuild " << build << "\n";
    for (const Known& entry : entries)
        out << entry.textSum << ' ' << entry.textSize << ' ' << entry.schemaSum << ' ' << entry.schemaSize << "\n";
    return out.str();
}

}  // namespace

void CheckedDataStamp::Open(const std::string& file, const std::string& build, const std::string& shipped) {
    std::lock_guard guard(g_Lock);
    g_File.clear();
    g_Sound.clear();
    g_Own.clear();
    if (build.empty() || file.empty()) return;
    g_File = file;
    g_Build = build;
    g_Own = Read(file, build);
    g_Sound = g_Own;
    if (!shipped.empty()) g_Sound.merge(Read(shipped, build));
}

void CheckedDataStamp::Close() {
    std::lock_guard guard(g_Lock);
    g_File.clear();
    g_Sound.clear();
    g_Own.clear();
}

bool CheckedDataStamp::FoundSound(const std::string& text, const std::string& schemaText) {
    std::lock_guard guard(g_Lock);
    return !g_File.empty() && g_Sound.contains(KnownAs(text, schemaText));
}

void CheckedDataStamp::RememberSound(const std::string& text, const std::string& schemaText) {
    std::lock_guard guard(g_Lock);
    if (g_File.empty()) return;
    const Known entry = KnownAs(text, schemaText);
    g_Sound.insert(entry);
    if (g_Own.contains(entry)) return;
    if (g_Own.size() >= LONGEST_STAMP) g_Own.clear();
    g_Own.insert(entry);
    Files::WriteAll(g_File, Written(g_Build, g_Own));
}
