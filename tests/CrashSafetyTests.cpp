// Killing the game at any moment must leave a save that SQLite trusts and that still holds every
// balance change the game had already seen succeed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "BootFixture.h"
#include "ReportedKill.h"
#include "boot/GameStart.h"
#include "persistence/SaveData.h"

namespace {

class CrashSafety : public TempInstall {};

// The child's scripted session: the start-up steps (a migration, since the save is older than the
// app), then gold credits in a loop, each returned balance reported to the parent; every file step
// on the save in between is reported too.
[[noreturn]] void RunSession(const std::string& saveFolder) {
    ReportedKill::Report("ready");
    ReportedKill::ReportFileSteps(saveFolder);
    GameStart start;
    start.CheckUpdateDB();
    start.UpdateLoginTime();
    ReportedKill::Report("started");
    SaveData& save = *SaveData::Instance();
    for (int i = 0; i < 1000000; ++i)
        if (save.SetMoney(1, MoneyType::Gold)) ReportedKill::Report("credited " + std::to_string(save._Gold));
    ::_exit(0);
}

TEST_F(CrashSafety, SigkillNeverDamagesTheSaveNorLosesAReturnedBalance) {
    // An old save holding 100 gold, and a newer app whose template it must be carried into.
    ASSERT_TRUE(Files::Copy(TemplateDb(), UserDb()));
    Exec(UserDb(), "UPDATE Money SET Value = 100 WHERE Type = 1");
    const std::string oldSave = *Files::ReadAll(UserDb());
    AppInfo::SetVersion("1.1.0");
    ASSERT_EQ(TemplateBuilder::Build(AssetsDir(), install.string()), 0);

    std::mt19937 random(20261223);
    int baseline = 100;
    std::string versionBefore = "1.0.0";
    int killedInStartUp = 0, startUpKeptOld = 0, startUpMigrated = 0;
    const int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0) {  // every other run starts again from the old save; the rest carry on
            // The save's own journal belongs to the bytes being replaced; the migration's work
            // files stay, as a killed run leaves them.
            fs::remove(UserDb() + "-journal");
            ASSERT_TRUE(Files::WriteAll(UserDb(), oldSave));
            baseline = 100;
            versionBefore = "1.0.0";
        }
        // The migration makes a few dozen reports and each credit about ten: kills fall in the
        // start-up, in the credits and at their reports alike.
        const size_t killAt = std::uniform_int_distribution<size_t>(0, 400)(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed at report " + std::to_string(killAt));
        const ReportedKill::Outcome outcome = ReportedKill::Run(
            [&] { RunSession(data.string()); }, [&](const std::string&, size_t at) { return at == killAt; });
        ASSERT_TRUE(outcome.killed && !outcome.timedOut) << "the session ended before its kill";
        const std::string& where = outcome.reports.back();
        SCOPED_TRACE("at \"" + where + "\"");

        // Opened the way the game opens it, so a journal left by the kill is rolled back first.
        SQLite::Database db(UserDb(), SQLite::OPEN_READWRITE);
        ASSERT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        const int gold = db.execAndGet("SELECT Value FROM Money WHERE Type = 1").getInt();
        const std::string version = db.execAndGet("SELECT DBVersion FROM UserInfo").getString();
        EXPECT_GE(gold, baseline);
        EXPECT_TRUE(version == "1.0.0" || version == "1.1.0") << version;
        if (where == "ready") {
            EXPECT_EQ(gold, baseline);
            EXPECT_EQ(version, versionBefore);
        }
        const bool started = std::find(outcome.reports.begin(), outcome.reports.end(), "started") != outcome.reports.end();
        if (started) {
            EXPECT_EQ(version, "1.1.0");
        }
        if (!started && where != "ready" && versionBefore == "1.0.0") {
            ++killedInStartUp;
            (version == "1.0.0" ? startUpKeptOld : startUpMigrated)++;
        }
        int lastCredited = -1;
        for (const std::string& report : outcome.reports)
            if (report.rfind("credited ", 0) == 0) lastCredited = std::stoi(report.substr(9));
        if (where.rfind("credited ", 0) == 0) {
            EXPECT_EQ(gold, lastCredited) << "killed once the credit had returned";
        } else if (lastCredited >= 0) {
            // The change that returned is there; at most the one in flight went further.
            EXPECT_TRUE(gold == lastCredited || gold == lastCredited + 1)
                << "stored " << gold << ", last returned " << lastCredited;
        }
        baseline = gold;
        versionBefore = version;
    }
    std::printf("[ crash    ] %d kills inside the start-up: %d kept the old save, %d had carried it over\n",
                killedInStartUp, startUpKeptOld, startUpMigrated);
    // The kills inside the migration must fall on both sides of the moment it replaces the save.
    EXPECT_GT(startUpKeptOld, 0);
    EXPECT_GT(startUpMigrated, 0);
}

}  // namespace

namespace {

// A migration killed inside a statement leaves its work file with a hot journal. The next start
// must not play that journal into its fresh copy of the template.
TEST_F(CrashSafety, AJournalLeftByAKilledMigrationIsNotPlayedIntoTheNextOne) {
    ASSERT_TRUE(Files::Copy(TemplateDb(), UserDb()));
    Exec(UserDb(), "UPDATE Money SET Value = 100 WHERE Type = 1");
    const std::string work = UserDb() + ".migrating";
    // The killed run's work file held other content than the next run's copy will.
    ASSERT_TRUE(Files::Copy(UserDb(), work));
    Exec(work, "CREATE TABLE Filler (Blob TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "WHERE i < 300) INSERT INTO Filler SELECT hex(randomblob(200)) FROM n;");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SQLite::Database db(work, SQLite::OPEN_READWRITE);
        // A one-page cache spills the transaction into the file, as a big statement would.
        db.exec("PRAGMA cache_size = 1");
        db.exec("BEGIN; DELETE FROM Filler; UPDATE Skin SET Price = Price + 1; DROP TABLE Level;");
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(fs::exists(work + "-journal"));

    AppInfo::SetVersion("1.1.0");
    ASSERT_EQ(TemplateBuilder::Build(AssetsDir(), install.string()), 0);
    GameStart start;
    start.CheckUpdateDB();
    EXPECT_FALSE(Logged("CAN NOT MIGRATE DB, PLEASE CHECK AGAIN!"));
    SQLite::Database db(UserDb(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(db.execAndGet("SELECT DBVersion FROM UserInfo").getString(), "1.1.0");
    EXPECT_EQ(db.execAndGet("SELECT Value FROM Money WHERE Type = 1").getInt(), 100);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sqlite_master WHERE name = 'Filler'").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Level").getInt(), 30);
}

}  // namespace
