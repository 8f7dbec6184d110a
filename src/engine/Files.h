#pragma once
// Whole-file operations. Writes and copies are atomic: the data goes to a temporary file beside
// the target, is flushed to the disk, and then renamed over the target, so a crash leaves either
// the old file or the new one, never half of one.
#include <filesystem>
#include <optional>
#include <string>

class Files {
public:
    static bool Exists(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path);
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // The whole content, or nothing when the file is missing or cannot be read.
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    static bool WriteAll(const std::filesystem::path& path, const std::string& data);
    // The same write in two steps, for a file finished in place before it is put to use:
    // WriteBeside puts the data in a work file beside `path` (not yet flushed) and returns its
    // name; once the caller has finished it, PlaceWritten flushes it to the disk and renames it
    // over `path`. A failed step removes the work file. A work file never placed is left for the
    // next start to remove, as a write cut short would be.
    static std::optional<std::filesystem::path> WriteBeside(const std::filesystem::path& path, const std::string& data);
    static bool PlaceWritten(const std::filesystem::path& work, const std::filesystem::path& path);
    // Puts the finished file `from` in the place of `to` in one rename, and makes that stick.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames the file to "<path>.<tag>-<yyyyMMdd-HHmmss>" (with a counter if that name is taken)
    // and returns the new name; empty when nothing was moved.
    static std::string MoveAside(const std::filesystem::path& path, const std::string& tag = "damaged");

    // The steps of a write, for a crash test that stops the process between them: "writing"
    // (nothing touched yet), "written" (the temporary file is on the disk, the target as before),
    // "replaced" (the target holds the new data); Replace reports "replacing" and "replaced". One observer at a time; null clears it.
    using StepObserver = void (*)(const char* step, const std::filesystem::path& target);
    static void ObserveSteps(StepObserver observer);
};
