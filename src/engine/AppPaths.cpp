#include "engine/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

#ifndef QUILLO_BUILD_DATA
#define QUILLO_BUILD_DATA ""
#endif
#ifndef QUILLO_SOURCE_ASSETS
#define QUILLO_SOURCE_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace {
std::mutex g_Mutex;
std::string g_Persistent;  // empty: not chosen yet
std::string g_Install;
bool g_PersistentCreated = false;

std::string DefaultPersistent() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "quillo").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "quillo").string();
    // No home at all (a bare service account): keep the data next to where we run.
    return (fs::current_path() / "quillo-data").string();
}

std::string DefaultInstall() {
    std::error_code ec;
    std::string built = QUILLO_BUILD_DATA;
    if (!built.empty() && fs::is_directory(built, ec)) return built;
    return QUILLO_SOURCE_ASSETS;
}
}  // namespace

std::string AppPaths::PersistentDataPath() {
    std::lock_guard lock(g_Mutex);
    if (g_Persistent.empty()) g_Persistent = DefaultPersistent();
    if (!g_PersistentCreated) {
        std::error_code ec;
        fs::create_directories(g_Persistent, ec);
        if (ec)
            Log::Error("Cannot create the data folder " + g_Persistent + ": " + ec.message());
        else
            g_PersistentCreated = true;
    }
    return g_Persistent;
}

std::string AppPaths::InstallDataPath() {
    std::lock_guard lock(g_Mutex);
    if (g_Install.empty()) g_Install = DefaultInstall();
    return g_Install;
}

void AppPaths::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(g_Mutex);
    g_Persistent = path;
    g_PersistentCreated = false;
}

std::string AppPaths::PersistentDataSetting() {
    std::lock_guard lock(g_Mutex);
    return g_Persistent;
}

void AppPaths::SetInstallDataPath(const std::string& path) {
    std::lock_guard lock(g_Mutex);
    g_Install = path;
}

void AppPaths::Reset() {
    std::lock_guard lock(g_Mutex);
    g_Persistent.clear();
    g_Install.clear();
    g_PersistentCreated = false;
}

std::string AppPaths::Combine(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

std::string AppPaths::ShippedFile(const std::string& relative) {
    std::string installed = Combine(InstallDataPath(), relative);
    std::error_code ec;
    if (fs::exists(installed, ec)) return installed;
    return Combine(QUILLO_SOURCE_ASSETS, relative);
}
