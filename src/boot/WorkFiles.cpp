/*
 * Recognises leftover work files by name alone and deletes those whose writer has gone.
 * RemoveStale goes through one folder without descending, WriterOf takes the process id out of
 * each name, and IsRunning asks the system about that process. A name that does not fit, or a
 * process that may still live, keeps the file.
 */
#include "boot/WorkFiles.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
bool AllDigits(const std::string& text) {
    // Up to 18 digits fit a 64-bit long, so std::stol in WriterOf stays in range there.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Signal 0 delivers nothing; kill just reports whether the process could be signalled.
bool IsRunning(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;
    // EPERM: it exists but belongs to someone else; only "no such process" means it is gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}
}  // namespace

namespace WorkFiles {

std::optional<long> WriterOf(const std::string& fileName) {
    // "<target>.tmp-<pid>-<n>": the marker must be followed by exactly two numbers and nothing
    // else, so "GameData_User.tmp-12-3.damaged-20240101-000000" (kept aside) never matches.
    const std::string marker = ".tmp-";
    // The last marker counts, so "a.tmp-1-2.tmp-12-3" gives 12; a name that starts with its marker
    // has no target and is refused.
    const size_t at = fileName.rfind(marker);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::string rest = fileName.substr(at + marker.size());
    const size_t dash = rest.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::string pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
    if (!AllDigits(pid) || !AllDigits(counter)) return std::nullopt;
    const long value = std::stol(pid);
    // To kill, 0 means the caller's own process group, not one process.
    if (value <= 0) return std::nullopt;
    return value;
}

int RemoveStale(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        const std::string name = entry.path().filename().string();
        const auto writer = WriterOf(name);
        if (!writer || IsRunning(*writer)) continue;
        // A file that vanished meanwhile gives false without an error, so it is neither counted
        // nor logged.
        if (fs::remove(entry.path(), fileEc)) {
            ++removed;
            Log::Info("Removed the work file of an interrupted write: " + entry.path().string());
        } else if (fileEc) {
            Log::Error("Cannot remove the work file " + entry.path().string() + ": " + fileEc.message());
        }
    }
    return removed;
}

}  // namespace WorkFiles
