#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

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

// Every change gets the next version; the file is only ever replaced by a newer one, so a write
// made late on the writer thread never undoes a later write made at once.
uint64_t g_Version = 0;
std::mutex g_FileMutex;         // one file write at a time
uint64_t g_WrittenVersion = 0;  // under g_FileMutex

bool WriteVersion(const std::string& path, const std::string& text, uint64_t version) {
    std::lock_guard lock(g_FileMutex);
    if (version <= g_WrittenVersion) return true;
    if (!Files::WriteAll(path, text)) return false;
    g_WrittenVersion = version;
    return true;
}

bool WriteNow() {
    if (g_DamagedInPlace) {
        if (Files::Exists(g_Path) && Files::MoveAside(g_Path).empty()) return false;
        g_DamagedInPlace = false;
    }
    g_Dirty = !WriteVersion(g_Path, g_Values.dump(2) + "\n", g_Version);
    return !g_Dirty;
}

void Changed() {
    ++g_Version;
    g_Dirty = true;
    WriteNow();
}

// Writes what is not on disk yet, with the preferences unlocked while the disk works (a reader
// on the frame loop never waits for it).
void WritePending() {
    std::string path, text;
    uint64_t version = 0;
    {
        std::lock_guard lock(g_Mutex);
        if (!g_Loaded || !g_Dirty) return;
        if (g_DamagedInPlace) {
            WriteNow();
            return;
        }
        path = g_Path;
        text = g_Values.dump(2) + "\n";
        version = g_Version;
    }
    const bool ok = WriteVersion(path, text, version);
    std::lock_guard lock(g_Mutex);
    if (ok && g_Version == version && g_Path == path) g_Dirty = false;
}

// The writer thread of SetFloatSoon: a change is written within DELAY of the first one not yet
// written, however many follow it. It lives until the process ends (never torn down while
// other files' statics go); what is still due at a normal exit is written then.
class WriteBehind {
public:
    static constexpr auto DELAY = std::chrono::milliseconds(100);
    static WriteBehind& Get() {
        static WriteBehind* writer = new WriteBehind;
        return *writer;
    }
    void Post() {
        std::lock_guard lock(m_Mutex);
        if (!m_Started) {
            m_Started = true;
            std::thread([this] { Run(); }).detach();
            std::atexit([] { Get().WriteDue(); });
        }
        if (!m_Due) {
            m_Due = true;
            m_DueAt = std::chrono::steady_clock::now() + DELAY;
        }
        m_Wake.notify_all();
    }
    // Writes now, on the caller's thread, what was due.
    void WriteDue() {
        {
            std::lock_guard lock(m_Mutex);
            if (!m_Due) return;
            m_Due = false;
        }
        WritePending();
    }

private:
    void Run() {
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Wake.wait(lock, [this] { return m_Due; });
            m_Wake.wait_until(lock, m_DueAt, [] { return false; });
            if (!m_Due) continue;  // written meanwhile by a Flush
            m_Due = false;
            lock.unlock();
            WritePending();
            lock.lock();
        }
    }
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Due = false, m_Started = false;
    std::chrono::steady_clock::time_point m_DueAt;
};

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
    if (g_Loaded && g_Dirty) WriteNow();  // what was set soon goes to the file it was set for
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

void Preferences::SetFloatSoon(const std::string& key, float value) {
    {
        std::lock_guard lock(g_Mutex);
        EnsureLoaded();
        g_Values[key] = static_cast<double>(value);
        ++g_Version;
        g_Dirty = true;
    }
    WriteBehind::Get().Post();
}

void Preferences::Flush() {
    WriteBehind::Get().WriteDue();
    // A value set soon may have just been taken by the writer thread: its write is done when
    // this one is (one file write at a time, never an older one over a newer).
    WritePending();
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
