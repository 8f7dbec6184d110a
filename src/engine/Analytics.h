#pragma once
// The analytics service: events with named parameters, appended as JSON lines to analytics.jsonl
// in the persistent-data folder, and a readiness check that completes on a worker thread.
#include <cstdint>
#include <chrono>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParam {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    AnalyticsParam(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParam(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
    // The parameter's text or number as text; empty when absent (test convenience).
    std::string Param(const std::string& paramName) const;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

class Analytics {
public:
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterScreenName = "screen_name";

    static void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {});
    static void LogScreenView(const std::string& screenName);

    // Checks that the event file can be written; the callback runs on a worker thread with
    // Available or the reason it cannot. It never blocks on the file (a FIFO or device in its
    // place is refused) and answers UnavailableOther, with an error line, when the look takes
    // longer than a few seconds (a hung mount).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback);
    // Readies the service for logging once a check reported Available; IsReady tells whether that
    // happened. Events logged before are kept all the same.
    static void DefaultApp();
    static bool IsReady();
    // Waits for every check started so far (tests, shutdown).
    static void WaitForChecks();
    // Makes the next checks report this status instead of looking, after `answerAfter` (tests of
    // a failing or hanging service).
    static void ForceCheckResult(DependencyStatus status,
                                 std::chrono::milliseconds answerAfter = std::chrono::milliseconds(0));
    static void ClearForcedCheckResult();

    // What was logged since the start or the last ClearEvents (the most recent 10000).
    static std::vector<AnalyticsEvent> Events();
    static void ClearEvents();
    static std::string EventFilePath();
};
