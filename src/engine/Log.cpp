#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>

namespace {
enum class Level { Info, Warning, Error };

std::mutex g_Mutex;
bool g_Capturing = false;
bool g_Quiet = false;
bool g_HadError = false;
std::vector<Log::Line> g_Lines;
std::shared_ptr<spdlog::logger> g_FileLogger;  // null: spdlog's own console logger

void Write(Level level, const std::string& text) {
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(g_Mutex);
        if (level == Level::Error) g_HadError = true;
        if (g_Capturing) g_Lines.push_back({level == Level::Error, text});
        if (g_Quiet) return;
        logger = g_FileLogger ? g_FileLogger : spdlog::default_logger();
    }
    switch (level) {
        case Level::Info: logger->info("{}", text); break;
        case Level::Warning: logger->warn("{}", text); break;
        case Level::Error: logger->error("{}", text); break;
    }
}
}  // namespace

void Log::Info(const std::string& text) { Write(Level::Info, text); }
void Log::Warning(const std::string& text) { Write(Level::Warning, text); }
void Log::Error(const std::string& text) { Write(Level::Error, text); }

bool Log::WriteToFile(const std::string& path, bool verbose, std::size_t fileBytes, std::size_t oldFiles) {
    auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    spdlog::sink_ptr file;
    std::string failure;
    try {
        file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, fileBytes, oldFiles);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Without the file the console is the only log left, so it keeps every line.
    console->set_level(verbose || !file ? spdlog::level::info : spdlog::level::warn);
    std::vector<spdlog::sink_ptr> sinks = {console};
    if (file) sinks.push_back(file);
    auto logger = std::make_shared<spdlog::logger>("quillo", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::info);
    logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    if (file) logger->flush_on(spdlog::level::info);  // a line is on disk before the next one, even if the game dies
    {
        std::lock_guard lock(g_Mutex);
        g_FileLogger = logger;
    }
    if (!file) Warning("The log file " + path + " cannot be written (" + failure + "); logging to the console");
    return file != nullptr;
}

void Log::WriteToConsole() {
    std::lock_guard lock(g_Mutex);
    g_FileLogger.reset();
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
