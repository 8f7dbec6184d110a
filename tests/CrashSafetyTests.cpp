// Killing the game at any moment must leave a save that SQLite trusts and that still holds every
// balance change the game had already seen succeed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "BootFixture.h"
#include "boot/GameStart.h"
#include "persistence/SaveData.h"

namespace {

class CrashSafety : public TempInstall {};

// The child's scripted session: the start-up steps (a migration, since the save is older than the
// app), then gold credits in a loop, each returned balance reported to the parent.
[[noreturn]] void RunSession(int reportFd) {
    GameStart start;
    start.CheckUpdateDB();
    start.UpdateLoginTime();
    SaveData& save = *SaveData::Instance();
    for (int i = 0; i < 1000000; ++i) {
        if (save.SetMoney(1, MoneyType::Gold)) {
            const int gold = save._Gold;
            if (::write(reportFd, &gold, sizeof gold) != sizeof gold) break;
        }
    }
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
    std::uniform_int_distribution<int> killAfterMicros(0, 30000);
    int baseline = 100;
    int sessionsWithReports = 0;
    const int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run % 2 == 0) {  // every other run starts again from the old save; the rest carry on
            // The save's own journal belongs to the bytes being replaced; the migration's work
            // files stay, as a killed run leaves them.
            fs::remove(UserDb() + "-journal");
            ASSERT_TRUE(Files::WriteAll(UserDb(), oldSave));
            baseline = 100;
        }
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            RunSession(fds[1]);
        }
        ::close(fds[1]);
        ::usleep(killAfterMicros(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        std::string reports;
        char buffer[4096];
        while (true) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            reports.append(buffer, static_cast<size_t>(n));
        }
        ::close(fds[0]);

        // Opened the way the game opens it, so a journal left by the kill is rolled back first.
        SQLite::Database db(UserDb(), SQLite::OPEN_READWRITE);
        ASSERT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
        const int gold = db.execAndGet("SELECT Value FROM Money WHERE Type = 1").getInt();
        const std::string version = db.execAndGet("SELECT DBVersion FROM UserInfo").getString();
        EXPECT_GE(gold, baseline);
        EXPECT_TRUE(version == "1.0.0" || version == "1.1.0") << version;
        if (reports.size() >= sizeof(int)) {
            int last = 0;
            std::memcpy(&last, reports.data() + (reports.size() / sizeof(int) - 1) * sizeof(int), sizeof last);
            // The change that returned is there; at most the one in flight went further.
            EXPECT_TRUE(gold == last || gold == last + 1) << "stored " << gold << ", last returned " << last;
            EXPECT_EQ(version, "1.1.0");
            ++sessionsWithReports;
        }
        baseline = gold;
    }
    // The kill times must have caught sessions both before and after their first credit.
    EXPECT_GT(sessionsWithReports, kRuns / 10);
    EXPECT_LT(sessionsWithReports, kRuns);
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
