#include "engine/Log.h"

#include <spdlog/spdlog.h>

#include <mutex>

namespace {
std::mutex g_Mutex;
bool g_Capturing = false;
bool g_Quiet = false;
bool g_HadError = false;
std::vector<Log::Line> g_Lines;

void Write(bool isError, const std::string& text) {
    {
        std::lock_guard lock(g_Mutex);
        if (isError) g_HadError = true;
        if (g_Capturing) g_Lines.push_back({isError, text});
        if (g_Quiet) return;
    }
    if (isError)
        spdlog::error("{}", text);
    else
        spdlog::info("{}", text);
}
}  // namespace

void Log::Info(const std::string& text) { Write(false, text); }
void Log::Error(const std::string& text) { Write(true, text); }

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
