/*
 * Builds each log line and sends it to the rolling file and the console, keeping a copy for tests
 * on request. Info, Warning and Error all end in Write, which holds one mutex from the error flag
 * to the flush, so lines from several threads come out whole. The other calls change or read the
 * same state under that mutex, and a change of destination takes effect from the next line.
 */
#include "engine/Log.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/RollingLogFile.h"

namespace {
enum class Level { Info, Warning, Error };

std::mutex g_Mutex;
bool g_Capturing = false;
bool g_Quiet = false;
// Set by the first error line and cleared nowhere here, so stopping a capture leaves it set.
bool g_HadError = false;
std::vector<Log::Line> g_Lines;
std::unique_ptr<RollingLogFile> g_File;
// Until the program picks a log file every line goes to the standard output; once it has, the
// console is the standard error and shows info lines only when verbose or when the file failed.
std::FILE* g_Console = stdout;
bool g_ConsoleInfo = true;

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "";
}

// "[2026-12-24 14:08:05.123] [info] text" and a new line.
std::string Stamped(Level level, const std::string& text) {
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[40];
    // Gives the length of the part written, 20 characters for "[2026-12-24 14:08:05", and the
    // milliseconds are appended from there.
    const std::size_t length = std::strftime(stamp, sizeof stamp, "[%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(stamp + length, sizeof stamp - length, ".%03d] [", static_cast<int>(now.tv_usec / 1000));
    return stamp + std::string(LevelName(level)) + "] " + text + "\n";
}

void Write(Level level, const std::string& text) {
    std::lock_guard lock(g_Mutex);
    if (level == Level::Error) g_HadError = true;
    // The error flag and the capture come before the quiet check, so both still work in a quiet
    // run.
    if (g_Capturing) g_Lines.push_back({level == Level::Error, text});
    if (g_Quiet) return;
    const std::string line = Stamped(level, text);
    if (g_File) g_File->Write(line);
    if (level != Level::Info || g_ConsoleInfo) {
        std::fputs(line.c_str(), g_Console);
        std::fflush(g_Console);
    }
}
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

bool Log::WriteToFile(const std::string& path, bool verbose, std::size_t fileBytes, std::size_t oldFiles) {
    // Opened before the lock is taken, so other threads can go on logging meanwhile.
    auto file = std::make_unique<RollingLogFile>(path, fileBytes, oldFiles);
    const bool opened = file->IsOpen();
    const std::string failure = file->Failure();
    {
        std::lock_guard lock(g_Mutex);
        if (opened) g_File = std::move(file);
        else g_File.reset();
        g_Console = stderr;
        g_ConsoleInfo = verbose || !opened;  // without the file the console is the only log left
    }
    // Warning locks g_Mutex itself and a std::mutex cannot be locked twice by one thread, so the
    // block above has to end first.
    if (!opened) Warning("The log file " + path + " cannot be written (" + failure + "); logging to the console");
    return opened;
}

void Log::WriteToConsole() {
    std::lock_guard lock(g_Mutex);
    g_File.reset();
    g_Console = stdout;
    g_ConsoleInfo = true;
}

void Log::StartCapture() {
    std::lock_guard lock(g_Mutex);
    g_Capturing = true;
    g_Lines.clear();
}

void Log::StopCapture() {
    std::lock_guard lock(g_Mutex);
    g_Capturing = false;
    g_Lines.clear();
}

std::vector<Log::Line> Log::Captured() {
    std::lock_guard lock(g_Mutex);
    return g_Lines;
}

bool Log::HasError() {
    std::lock_guard lock(g_Mutex);
    return g_HadError;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(g_Mutex);
    g_Quiet = quiet;
}
