// Work files of interrupted writes: the boot clears the ones whose writer is gone and keeps the
// save, every file kept aside and any write that may still be in flight.
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "BootFixture.h"
#include "boot/WorkFiles.h"
#include "scenes/SplashScene.h"

namespace {

// The id of a process that has run and is gone (reaped), as a killed game's would be.
long DeadPid() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void WriteWorkFile(const fs::path& file, const std::string& content = "partial") {
    std::ofstream(file) << content;
}

}  // namespace

TEST(WorkFileNames, OnlyTheAtomicWritePatternIsAWorkFile) {
    struct Case {
        const char* name;
        long writer;  // 0: not a work file
    } cases[] = {
        {"GameData_User.tmp-4242-0", 4242},
        {"prefs.json.tmp-17-305", 17},
        {"GameData_User", 0},
        {"GameData_User.tmp-4242-0.damaged-20260315-100000", 0},  // kept aside: never touched
        {"GameData_User.damaged-20260315-100000", 0},
        {"GameData_User.tmp-4242", 0},
        {"GameData_User.tmp-4242-", 0},
        {"GameData_User.tmp--3", 0},
        {"GameData_User.tmp-12a-3", 0},
        {"GameData_User.tmp-0-3", 0},
        {".tmp-12-3", 0},
        {"GameData_User-journal", 0},
    };
    for (const Case& c : cases) {
        auto writer = WorkFiles::WriterOf(c.name);
        EXPECT_EQ(writer.value_or(0), c.writer) << c.name;
    }
}

class StaleWorkFiles : public TempInstall {};

TEST_F(StaleWorkFiles, BootRemovesThoseOfAKilledRunAndKeepsTheRest) {
    const long dead = DeadPid();
    const std::string self = std::to_string(::getpid());
    const fs::path user = UserDb();
    const fs::path staleSave = user.string() + ".tmp-" + std::to_string(dead) + "-0";
    const fs::path stalePrefs = data / ("prefs.json.tmp-" + std::to_string(dead) + "-7");
    const fs::path inFlight = user.string() + ".tmp-" + self + "-99";  // this process: may be writing
    const fs::path keptAside = user.string() + ".damaged-20260101-120000";
    const fs::path keptAsideWork = staleSave.string() + ".damaged-20260101-120000";
    for (const fs::path& f : {staleSave, stalePrefs, inFlight, keptAside, keptAsideWork}) WriteWorkFile(f);

    world->RegisterScene(SplashScene::NAME, SplashScene::Build);
    world->RegisterScene("Quillo", [](Scene& s) { s.CreateObject("HomeMarker"); });
    world->LoadScene(SplashScene::NAME);
    bool home = false;
    for (int i = 0; i < 600 && !home; ++i) {
        world->Step(1 / 60.f);
        home = world->activeSceneName() == "Quillo";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(home);

    EXPECT_FALSE(fs::exists(staleSave));
    EXPECT_FALSE(fs::exists(stalePrefs));
    EXPECT_TRUE(fs::exists(inFlight));
    EXPECT_TRUE(fs::exists(keptAside));
    EXPECT_TRUE(fs::exists(keptAsideWork));
    ASSERT_TRUE(fs::exists(user));
    EXPECT_EQ(Query(UserDb(), "SELECT LoginTimes FROM UserInfo"), "1");
}

TEST_F(StaleWorkFiles, MissingFolderRemovesNothing) {
    EXPECT_EQ(WorkFiles::RemoveStale((root / "no-such-folder").string()), 0);
}
