#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <mutex>

#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"

using nlohmann::json;

namespace {
std::recursive_mutex g_Mutex;
bool g_Loaded = false;
bool g_Dirty = false;
bool g_DamagedInPlace = false;  // a damaged file we could not move aside yet
std::string g_Path;
json g_Values = json::object();

void LoadFrom(const std::string& path) {
    g_Path = path;
    g_Values = json::object();
    g_Loaded = true;
    g_Dirty = false;
    g_DamagedInPlace = false;
    if (!Files::Exists(path)) return;
    auto text = Files::ReadAll(path);
    if (text) {
        json parsed = json::parse(*text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            for (auto& [key, value] : parsed.items())
                if (value.is_number() || value.is_string()) g_Values[key] = value;
            return;
        }
    }
    std::string aside = Files::MoveAside(path);
    Log::Error("The preferences file " + path + " is damaged and was kept as " +
               (aside.empty() ? std::string("(could not be moved)") : aside) + "; starting with empty preferences");
    // If it could not be moved, writing over it would lose it for good: stay in memory until it can.
    g_DamagedInPlace = aside.empty();
}

bool WriteNow() {
    if (g_DamagedInPlace) {
        if (Files::Exists(g_Path) && Files::MoveAside(g_Path).empty()) return false;
        g_DamagedInPlace = false;
    }
    g_Dirty = !Files::WriteAll(g_Path, g_Values.dump(2) + "\n");
    return !g_Dirty;
}

void Changed() {
    g_Dirty = true;
    WriteNow();
}

bool g_Opened = false;  // Open chose the file; otherwise it follows the persistent-data folder

void EnsureLoaded() {
    if (g_Opened) return;
    // The program may pick its data folder (--data-dir) after something already read a value.
    std::string path = AppPaths::Combine(AppPaths::PersistentDataPath(), "prefs.json");
    if (!g_Loaded || path != g_Path) {
        if (g_Loaded && g_Dirty) WriteNow();
        LoadFrom(path);
    }
}

}  // namespace

void Preferences::Open(const std::string& filePath) {
    std::lock_guard lock(g_Mutex);
    g_Opened = true;
    LoadFrom(filePath);
}

void Preferences::Close() {
    std::lock_guard lock(g_Mutex);
    if (g_Loaded && g_Dirty) WriteNow();
    g_Opened = false;
    g_Loaded = false;
    g_Values = json::object();
}

std::string Preferences::FilePath() {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    return g_Path;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    auto it = g_Values.find(key);
    if (it == g_Values.end() || !it->is_number_integer()) return defaultValue;
    auto wide = it->get<long long>();
    if (wide < INT_MIN || wide > INT_MAX) return defaultValue;
    return static_cast<int>(wide);
}

void Preferences::SetInt(const std::string& key, int value) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    g_Values[key] = value;
    Changed();
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    auto it = g_Values.find(key);
    // A whole number typed into the file by hand ("1") still reads as a float.
    if (it == g_Values.end() || !it->is_number()) return defaultValue;
    return it->get<float>();
}

void Preferences::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    g_Values[key] = static_cast<double>(value);
    Changed();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    auto it = g_Values.find(key);
    if (it == g_Values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    g_Values[key] = value;
    Changed();
}

bool Preferences::HasKey(const std::string& key) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    return g_Values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    if (g_Values.erase(key) > 0) Changed();
}

void Preferences::DeleteAll() {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    g_Values = json::object();
    Changed();
}

bool Preferences::Save() {
    std::lock_guard lock(g_Mutex);
    EnsureLoaded();
    return g_Dirty ? WriteNow() : true;
}
