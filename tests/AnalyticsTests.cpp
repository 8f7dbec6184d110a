// The analytics service: events reach the JSON-lines file with their typed parameters, and the
// readiness check answers on a worker thread.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>
#include <filesystem>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "services/AnalyticsManager.h"

namespace fs = std::filesystem;

namespace {
// Each case gets a data folder of its own, named after the process and the case, so suites running
// side by side never share an event file. The events kept in memory outlive a case, which is why
// the folder alone is not enough and SetUp clears them too.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("quillo-analytics-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run under the same process id would add its lines to
        // FileLines(), so it goes before the path is set.
        fs::remove_all(folder);
        AppPaths::SetPersistentDataPath(folder.string());
        Analytics::ClearEvents();
    }
    void TearDown() override {
        // Pending checks are waited for while the path and folder they were started with still
        // stand. The forced result goes next, or the following case would get this one's answer.
        Analytics::WaitForChecks();
        Analytics::ClearForcedCheckResult();
        AppPaths::Reset();
        fs::remove_all(folder);
    }
    // Parses the event file line by line. A file that cannot be read counts as no lines, while a
    // torn or merged line makes json::parse throw, which fails the case.
    std::vector<nlohmann::json> FileLines() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(Files::ReadAll(folder / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path folder;
};
}  // namespace

TEST_F(AnalyticsTest, EventsReachTheFileWithTypedParameters) {
    Analytics::LogEvent("High_score", {{"Game_mode", "Memory"}, {"Score", 12}});
    Analytics::LogEvent("Ratio", {{"Value", 0.25}});
    Analytics::LogScreenView("Quillo");

    auto events = Analytics::Events();
    ASSERT_EQ(events.size(), 3u);
    // The in-memory event hands its parameter back as text, "12", while the file must keep the
    // same value as a JSON integer, checked further down.
    EXPECT_EQ(events[0].Param("Score"), "12");
    EXPECT_EQ(events[2].name, "screen_view");
    EXPECT_EQ(events[2].Param("screen_name"), "Quillo");

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "High_score");
    EXPECT_EQ(lines[0]["params"]["Game_mode"], "Memory");
    EXPECT_TRUE(lines[0]["params"]["Score"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["Score"], 12);
    EXPECT_DOUBLE_EQ(lines[1]["params"]["Value"].get<double>(), 0.25);
    EXPECT_EQ(lines[2]["params"]["screen_name"], "Quillo");
}

// Four threads with 50 events each must leave 4 * 50 = 200 lines. The 200-character text makes
// each line long, so writes that interleaved would break the JSON or change the count.
TEST_F(AnalyticsTest, EventsFromManyThreadsAreWholeLines) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) Analytics::LogEvent("Tick", {{"Thread", t}, {"Text", std::string(200, 'x')}});
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(FileLines().size(), 200u);  // every line parses on its own
}

TEST_F(AnalyticsTest, CheckAnswersOnAWorkerThread) {
    struct Case {
        bool forceFailure;
        // The unforced case has to come first: a forced result stays in place until it is cleared,
        // and this loop never clears it.
        DependencyStatus expected;
    } cases[] = {{false, DependencyStatus::Available}, {true, DependencyStatus::UnavailableUpdaterequired}};
    for (const auto& c : cases) {
        if (c.forceFailure) Analytics::ForceCheckResult(DependencyStatus::UnavailableUpdaterequired);
        std::atomic<bool> done{false};
        std::atomic<int> status{-1};
        std::thread::id caller = std::this_thread::get_id(), worker;
        Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            // The worker id is a plain variable, so it is stored before the atomic flag. The test
            // reads it only after seeing the flag set, which makes the read free of a race.
            worker = std::this_thread::get_id();
            status = static_cast<int>(s);
            done = true;
        });
        Analytics::WaitForChecks();
        ASSERT_TRUE(done.load());
        EXPECT_EQ(status.load(), static_cast<int>(c.expected));
        EXPECT_NE(worker, caller);
    }
    EXPECT_STREQ(ToString(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
}

TEST_F(AnalyticsTest, CheckReportsAFolderThatCannotHoldTheFile) {
    // The data "folder" is a plain file: nothing can be written under it.
    fs::create_directories(folder);
    fs::path blocker = folder / "blocker";
    ASSERT_TRUE(Files::WriteAll(blocker, "x"));
    AppPaths::SetPersistentDataPath(blocker.string());
    std::atomic<int> status{-1};
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = static_cast<int>(s); });
    Analytics::WaitForChecks();
    EXPECT_NE(status.load(), static_cast<int>(DependencyStatus::Available));
    // An answer that never came would leave -1, which the check above could let through, so this
    // one proves the callback ran.
    EXPECT_NE(status.load(), -1);
}

// Opening a FIFO for writing normally waits until someone opens it for reading, and here nobody
// does. Both the check and the logging call must notice this instead of waiting.
TEST_F(AnalyticsTest, AFifoInPlaceOfTheEventFileNeverHoldsTheGameBack) {
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "analytics.jsonl").c_str(), 0644), 0);
    // Both run on a thread of their own, so a regression shows as a failure, not a hung suite.
    std::atomic<int> status{-1};
    std::atomic<bool> logged{false};
    std::thread([&] {
        Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = static_cast<int>(s); });
        Analytics::LogEvent("High_score", {{"Score", int64_t{3}}});
        logged = true;
    }).detach();
    // Polls for up to 1000 * 10 ms, about ten seconds, and leaves early once both results are in.
    // The check answers in its own time, so a finished logging call does not mean the status has
    // arrived.
    for (int i = 0; i < 1000 && (status.load() == -1 || !logged.load()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(logged.load()) << "logging an event blocked on the FIFO";
    EXPECT_EQ(status.load(), static_cast<int>(DependencyStatus::UnavailablePermission));
    EXPECT_EQ(Analytics::Events().size(), 1u);  // the event is still kept in memory
}

TEST_F(AnalyticsTest, ACheckThatHangsIsAnsweredAfterItsDeadline) {
    Log::StartCapture();
    // The forced answer is Available but held back for 30 seconds, so the UnavailableOther
    // expected below can only come from the deadline and not from the look itself.
    Analytics::ForceCheckResult(DependencyStatus::Available, std::chrono::seconds(30));
    std::atomic<int> status{-1};
    std::atomic<int> answers{0};
    Analytics::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        status = static_cast<int>(s);
        ++answers;
    });
    Analytics::WaitForChecks();  // returns with the deadline, not with the hung look
    EXPECT_EQ(status.load(), static_cast<int>(DependencyStatus::UnavailableOther));
    EXPECT_EQ(answers.load(), 1);
    bool said = false;
    for (const auto& line : Log::Captured()) said = said || (line.isError && line.text.find("did not answer in time") != std::string::npos);
    EXPECT_TRUE(said);
    Log::StopCapture();
}

namespace {
int ErrorLines(const std::string& containing) {
    int n = 0;
    for (const auto& line : Log::Captured())
        if (line.isError && line.text.find(containing) != std::string::npos) ++n;
    return n;
}
}  // namespace

// Runs the manager once with a check that passes and once with one forced to fail. The flag must
// rise both times, and only the number of error lines may differ.
TEST_F(AnalyticsTest, ManagerRaisesItsFlagWhateverTheCheckFound) {
    struct Case {
        std::optional<DependencyStatus> forced;
        int errorLines;
    } cases[] = {{std::nullopt, 0}, {DependencyStatus::UnavailableMissing, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorLines);
        if (c.forced)
            Analytics::ForceCheckResult(*c.forced);
        else
            Analytics::ClearForcedCheckResult();
        Log::StartCapture();
        {
            // The world lives in an inner scope so that it is torn down while the log is still
            // captured, which lets the last count include errors from its destruction.
            World world;
            world.MakeCurrent();
            AnalyticsManager* manager = AnalyticsManager::Instance();
            ASSERT_NE(manager, nullptr);
            manager->Init();  // a second call starts no second check
            Analytics::WaitForChecks();
            EXPECT_TRUE(manager->isInitAnalyticsDone.load());
            // In the forced case this also shows that the extra Init() did nothing: a second check
            // would have logged the line twice.
            EXPECT_EQ(ErrorLines("Could not resolve all analytics dependencies"), c.errorLines);
            if (c.forced) {
                EXPECT_EQ(ErrorLines(": UnavailableMissing"), 1);
            }
            world.Step(1 / 60.f);
            EXPECT_EQ(AnalyticsManager::Instance(), manager);  // one for the whole run
        }
        EXPECT_EQ(ErrorLines(""), c.errorLines);  // nothing else went wrong, even at teardown
        Log::StopCapture();
    }
    // The last case was answered UnavailableMissing, so being ready does not depend on a good
    // answer.
    EXPECT_TRUE(Analytics::IsReady());
}
