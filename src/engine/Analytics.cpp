#include "engine/Analytics.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/AppPaths.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Threads.h"

namespace {
constexpr size_t kKeptEvents = 10000;
// The readiness check never holds the player back longer than this: after it, start-up goes on.
constexpr auto kCheckDeadline = std::chrono::seconds(3);

std::mutex g_Mutex;  // events and the file
std::deque<AnalyticsEvent> g_Events;

std::mutex g_CheckMutex;  // the worker threads and the forced result
std::vector<std::thread> g_Checks;
std::optional<DependencyStatus> g_Forced;
std::chrono::milliseconds g_ForcedAfter{0};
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

// Opens the event file for appending without ever blocking: a FIFO or a device put in its place
// is refused (a FIFO without a reader would hold the caller forever). -1 when it cannot be used.
int OpenEventFile() {
    const int fd = ::open(Analytics::EventFilePath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

DependencyStatus LookAtEventFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = AppPaths::PersistentDataPath();
    if (!fs::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
    const int fd = OpenEventFile();
    if (fd < 0) return DependencyStatus::UnavailablePermission;
    ::close(fd);
    return DependencyStatus::Available;
}

// One readiness check: answered once, by the worker or, past the deadline, by its watch.
struct CheckState {
    std::function<void(DependencyStatus)> callback;
    std::atomic<bool> answered{false};
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;

    bool Answer(DependencyStatus status) {
        if (answered.exchange(true)) return false;
        if (callback) callback(status);
        return true;
    }
    void MarkDone() {
        {
            std::lock_guard guard(lock);
            done = true;
        }
        finished.notify_all();
    }
};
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
    const int fd = OpenEventFile();
    if (fd < 0) return;
    if (::write(fd, line.data(), line.size()) < 0) {}  // a full disk loses the line, nothing more
    ::close(fd);
}

void Analytics::LogScreenView(const std::string& screenName) {
    LogEvent(EventScreenView, {{ParameterScreenName, screenName}});
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) {
    std::unique_lock lock(g_CheckMutex);
    std::optional<DependencyStatus> forced = g_Forced;
    const auto forcedAfter = g_ForcedAfter;
    auto state = std::make_shared<CheckState>();
    state->callback = std::move(callback);
    if constexpr (!HAS_THREADS) {
        lock.unlock();
        state->Answer(forced ? *forced : LookAtEventFile());  // one thread only: the answer comes at once
        return;
    }
    // The look itself may hang (a hung mount): it runs on its own thread that nobody waits for.
    std::thread([state, forced, forcedAfter] {
        if (forced) std::this_thread::sleep_for(forcedAfter);
        state->Answer(forced ? *forced : LookAtEventFile());
        state->MarkDone();
    }).detach();
    // The watch is what shutdown joins: it ends by the deadline at the latest.
    g_Checks.emplace_back([state] {
        std::unique_lock guard(state->lock);
        if (state->finished.wait_for(guard, kCheckDeadline, [&] { return state->done; })) return;
        guard.unlock();
        if (state->Answer(DependencyStatus::UnavailableOther)) {
            Log::Error("The analytics check did not answer in time; going on without it");
            return;
        }
        // The worker is answering right now: let it finish before anyone tears down its target.
        guard.lock();
        state->finished.wait(guard, [&] { return state->done; });
    });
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

void Analytics::ForceCheckResult(DependencyStatus status, std::chrono::milliseconds answerAfter) {
    std::lock_guard lock(g_CheckMutex);
    g_Forced = status;
    g_ForcedAfter = answerAfter;
}

void Analytics::ClearForcedCheckResult() {
    std::lock_guard lock(g_CheckMutex);
    g_Forced.reset();
    g_ForcedAfter = std::chrono::milliseconds(0);
}

std::vector<AnalyticsEvent> Analytics::Events() {
    std::lock_guard lock(g_Mutex);
    return {g_Events.begin(), g_Events.end()};
}

void Analytics::ClearEvents() {
    std::lock_guard lock(g_Mutex);
    g_Events.clear();
}
