#include "engine/Analytics.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/AppPaths.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Threads.h"

namespace {
constexpr size_t kKeptEvents = 10000;

std::mutex g_Mutex;  // events and the file
std::deque<AnalyticsEvent> g_Events;

std::mutex g_CheckMutex;  // the worker threads and the forced result
std::vector<std::thread> g_Checks;
std::optional<DependencyStatus> g_Forced;
std::atomic<bool> g_Ready{false};

// Joins the workers when the program ends so none outlives the statics it uses.
struct CheckJoiner {
    ~CheckJoiner() { Analytics::WaitForChecks(); }
} g_Joiner;

nlohmann::json ToJson(const AnalyticsEvent& e) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& p : e.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    return {{"time", LocalClock::FormatDate(LocalClock::Now(), "yyyy-MM-ddTHH:mm:ss")},
            {"event", e.name},
            {"params", params}};
}

DependencyStatus LookAtEventFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = AppPaths::PersistentDataPath();
    if (!fs::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
    std::ofstream probe(Analytics::EventFilePath(), std::ios::app);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string AnalyticsEvent::Param(const std::string& paramName) const {
    for (const auto& p : params) {
        if (p.name != paramName) continue;
        if (auto* s = std::get_if<std::string>(&p.value)) return *s;
        if (auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
        return nlohmann::json(std::get<double>(p.value)).dump();
    }
    return {};
}

std::string Analytics::EventFilePath() { return AppPaths::Combine(AppPaths::PersistentDataPath(), "analytics.jsonl"); }

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
    AnalyticsEvent event{name, std::move(params)};
    std::string line = ToJson(event).dump() + "\n";
    std::string path = EventFilePath();
    std::lock_guard lock(g_Mutex);
    g_Events.push_back(std::move(event));
    if (g_Events.size() > kKeptEvents) g_Events.pop_front();
    // Analytics must never cost the player anything: a file that cannot be written is skipped.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line;
}

void Analytics::LogScreenView(const std::string& screenName) {
    LogEvent(EventScreenView, {{ParameterScreenName, screenName}});
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) {
    std::unique_lock lock(g_CheckMutex);
    std::optional<DependencyStatus> forced = g_Forced;
    auto check = [callback = std::move(callback), forced] {
        DependencyStatus status = forced ? *forced : LookAtEventFile();
        if (callback) callback(status);
    };
    if constexpr (HAS_THREADS) {
        g_Checks.emplace_back(std::move(check));
    } else {
        lock.unlock();
        check();  // one thread only: the answer comes at once
    }
}

void Analytics::DefaultApp() { g_Ready.store(true); }
bool Analytics::IsReady() { return g_Ready.load(); }

void Analytics::WaitForChecks() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(g_CheckMutex);
        running.swap(g_Checks);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

void Analytics::ForceCheckResult(DependencyStatus status) {
    std::lock_guard lock(g_CheckMutex);
    g_Forced = status;
}

void Analytics::ClearForcedCheckResult() {
    std::lock_guard lock(g_CheckMutex);
    g_Forced.reset();
}

std::vector<AnalyticsEvent> Analytics::Events() {
    std::lock_guard lock(g_Mutex);
    return {g_Events.begin(), g_Events.end()};
}

void Analytics::ClearEvents() {
    std::lock_guard lock(g_Mutex);
    g_Events.clear();
}
