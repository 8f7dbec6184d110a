#include "engine/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/AssetLookup.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
std::mutex g_Mutex;
std::string g_Persistent;  // empty: not chosen yet
std::string g_Install;         // empty: not chosen by the program
std::string g_DefaultInstall;  // where the lookup found the template, once asked
bool g_PersistentCreated = false;
bool g_PersistentFailureLogged = false;  // a folder that cannot be made is reported once, not on every use

std::string DefaultPersistent() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return (fs::path(xdg) / "quillo").string();
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "quillo").string();
    // No home at all (a bare service account): keep the data next to where we run.
    return (fs::current_path() / "quillo-data").string();
}

// The folder holding the template database; where an installed game keeps it when none does.
std::string DefaultInstall() {
    if (auto found = AssetLookup::Find("GameData")) return fs::path(*found).parent_path().string();
    return AssetLookup::SharedFolder();
}
}  // namespace

std::string AppPaths::PersistentDataPath() {
    std::lock_guard lock(g_Mutex);
    if (g_Persistent.empty()) g_Persistent = DefaultPersistent();
    if (!g_PersistentCreated) {
        std::error_code ec;
        fs::create_directories(g_Persistent, ec);
        if (!ec)
            g_PersistentCreated = true;
        else if (!g_PersistentFailureLogged)
            Log::Error("Cannot create the data folder " + g_Persistent + ": " + ec.message());
        g_PersistentFailureLogged = bool(ec);
    }
    return g_Persistent;
}

std::string AppPaths::InstallDataPath() {
    {
        std::lock_guard lock(g_Mutex);
        if (!g_Install.empty()) return g_Install;
        if (!g_DefaultInstall.empty()) return g_DefaultInstall;
    }
    // Looked up outside the lock: the lookup reads the setting itself.
    const std::string found = DefaultInstall();
    std::lock_guard lock(g_Mutex);
    if (!g_Install.empty()) return g_Install;
    g_DefaultInstall = found;
    return g_DefaultInstall;
}

void AppPaths::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(g_Mutex);
    g_Persistent = path;
    g_PersistentCreated = false;
    g_PersistentFailureLogged = false;
}

std::string AppPaths::PersistentDataSetting() {
    std::lock_guard lock(g_Mutex);
    return g_Persistent;
}

std::string AppPaths::InstallDataSetting() {
    std::lock_guard lock(g_Mutex);
    return g_Install;
}

void AppPaths::SetInstallDataPath(const std::string& path) {
    std::lock_guard lock(g_Mutex);
    g_Install = path;
}

void AppPaths::Reset() {
    std::lock_guard lock(g_Mutex);
    g_Persistent.clear();
    g_Install.clear();
    g_DefaultInstall.clear();
    g_PersistentCreated = false;
    g_PersistentFailureLogged = false;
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
