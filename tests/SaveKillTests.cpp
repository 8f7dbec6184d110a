// The phone may kill the game at any moment (swiped away, out of memory, battery). These tests run
// a scripted play session in a forked child that reports each call it makes and each file write,
// sync and delete below it, SIGKILL it at a chosen report and then look at the save as the next
// start would: the file must pass SQLite's integrity check, and every change a call had already
// returned must be there. A call still running at the kill may or may not have landed, but only as
// a whole: half of one is as bad as a lost one.
//
// QUILLO_CRASH_SEED=<n> replays a failing run; the seed is printed with every failure.
#include <gtest/gtest.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReportedKill.h"
#include "boot/GameStart.h"
#include "persistence/UserDatabase.h"
#include "engine/AppInfo.h"
#include "engine/AppPaths.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "persistence/SaveData.h"
#include "persistence/SqlStatements.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kLevels = 10;
constexpr int kDays = 7;
struct SkinSlot {
    SkinName name;
    SkinType type;
};
constexpr std::array<SkinSlot, 5> kSkins{{{SkinName::Rabit, SkinType::Model},
                                          {SkinName::Frog, SkinType::Model},
                                          {SkinName::Crab, SkinType::Model},
                                          {SkinName::Background_1, SkinType::Background},
                                          {SkinName::Background_2, SkinType::Background}}};

std::uint32_t RunSeed() {
    if (const char* text = std::getenv("QUILLO_CRASH_SEED")) return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return 20240611u;
}

// Everything the session can change, as plain numbers so it fits in one pipe write.
struct Snapshot {
    std::int32_t gold = 0, diamond = 0, gacha = 0;
    std::int32_t skinOwned[kSkins.size()] = {}, skinEquipped[kSkins.size()] = {}, skinFragments[kSkins.size()] = {};
    std::int32_t stars[kLevels] = {}, locked[kLevels] = {};
    std::int32_t earned[kDays] = {};
    bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof(Snapshot)) == 0; }
};

std::string Describe(const Snapshot& s) {
    std::ostringstream out;
    out << "gold " << s.gold << ", diamond " << s.diamond << ", spins " << s.gacha << ", skins";
    for (size_t i = 0; i < kSkins.size(); ++i)
        out << " " << ToString(kSkins[i].name) << "[" << (s.skinOwned[i] ? "owned " : "")
            << (s.skinEquipped[i] ? "equipped " : "") << s.skinFragments[i] << "f]";
    out << ", levels";
    for (int i = 0; i < kLevels; ++i) out << " " << (i + 1) << (s.locked[i] ? "L" : "") << ":" << s.stars[i];
    out << ", days";
    for (int d = 0; d < kDays; ++d) out << " " << s.earned[d];
    return out.str();
}

// The save as the next start finds it, read with plain SQL (not through the code under test).
// Read-write, as the game opens it: a journal left by the kill is rolled back here.
Snapshot ReadSave(SQLite::Database& db) {
    Snapshot s;
    SQLite::Statement money(db, "SELECT Type, Value FROM Money");
    while (money.executeStep()) (money.getColumn(0).getInt() == 1 ? s.gold : s.diamond) = money.getColumn(1).getInt();
    s.gacha = db.execAndGet("SELECT GachaCount FROM UserInfo").getInt();
    for (size_t i = 0; i < kSkins.size(); ++i) {
        SQLite::Statement q(db, "SELECT IsUnLock, IsEquipped, FragmentAmount FROM Skin WHERE ID = ?");
        q.bind(1, ToString(kSkins[i].name));
        if (!q.executeStep()) continue;
        s.skinOwned[i] = q.getColumn(0).getInt();
        s.skinEquipped[i] = q.getColumn(1).getInt();
        s.skinFragments[i] = q.getColumn(2).getInt();
    }
    SQLite::Statement levels(db, "SELECT ID, Stars, IsLock FROM Level");
    while (levels.executeStep()) {
        const int id = levels.getColumn(0).getInt();
        if (id < 1 || id > kLevels) continue;
        s.stars[id - 1] = levels.getColumn(1).getInt();
        s.locked[id - 1] = levels.getColumn(2).getInt();
    }
    SQLite::Statement days(db, "SELECT Day, IsEarned FROM DailyReward");
    while (days.executeStep()) {
        const int day = days.getColumn(0).getInt();
        if (day >= 1 && day <= kDays) s.earned[day - 1] = days.getColumn(1).getInt();
    }
    return s;
}

// The tables of `db` whose rows differ from the template's at `shipped`, the player's login count
// and date aside (a new save holds its first day); empty when none does.
std::string RowsNotAsShipped(SQLite::Database& db, const fs::path& shipped) {
    SQLite::Statement attach(db, "ATTACH DATABASE ? AS shipped");
    attach.bind(1, shipped.string());
    attach.exec();
    std::string differ;
    for (const auto& table : SqlStatements::ALL_TABLES) {
        const std::string columns = std::string(table.name) == "UserInfo" ? "ID, DBVersion, GachaCount" : "*";
        const std::string mine = "SELECT " + columns + " FROM main." + table.name;
        const std::string theirs = "SELECT " + columns + " FROM shipped." + table.name;
        const int rows = db.execAndGet("SELECT count(*) FROM (" + mine + " EXCEPT " + theirs + ")").getInt() +
                         db.execAndGet("SELECT count(*) FROM (" + theirs + " EXCEPT " + mine + ")").getInt();
        if (rows > 0) differ += std::string(differ.empty() ? "" : ", ") + table.name;
    }
    db.exec("DETACH DATABASE shipped");
    return differ;
}

std::string IntegrityCheck(SQLite::Database& db) {
    std::string answer;
    SQLite::Statement q(db, "PRAGMA integrity_check");
    while (q.executeStep()) answer += (answer.empty() ? "" : "; ") + q.getColumn(0).getString();
    return answer;
}

// --- The child's side ---------------------------------------------------------------------------

enum class Kind : std::int32_t { Ready, Begin, Done, Wrong, Threw };
enum class Op : std::int32_t { Gold, Diamond, Level, Buy, Equip, Fragment, Daily, Spins, Count };
const char* OpName(Op op) {
    static const char* const names[] = {"SetMoney(Gold)", "SetMoney(Diamond)", "SetLevel", "BuySkin", "EquipSkin",
                                        "GainSkinFragment", "ClaimDailyReward", "SetGachaCount"};
    return names[static_cast<int>(op)];
}

struct Message {
    Kind kind;
    std::int32_t step;
    Op op;
    Snapshot state;  // Ready: what the child read; Begin: what the call will leave if it lands
    char note[200] = {};
};

void Send(const Message& m) { ReportedKill::Report(std::string(reinterpret_cast<const char*>(&m), sizeof m)); }

// A report that is not a file step is one of the session's messages.
std::optional<Message> AsMessage(const std::string& report) {
    if (ReportedKill::IsFileStep(report) || report.size() != sizeof(Message)) return std::nullopt;
    Message m;
    std::memcpy(&m, report.data(), sizeof m);
    return m;
}

// What the game itself sees through the facade.
Snapshot ReadThroughFacade(SaveData& save) {
    Snapshot s;
    const Money money = save.GetMoney();
    s.gold = money.Gold;
    s.diamond = money.Diamond;
    s.gacha = save.GetGachaCount();
    for (const Skin& skin : save.GetSkin())
        for (size_t i = 0; i < kSkins.size(); ++i)
            if (kSkins[i].name == skin.SkinName) {
                s.skinOwned[i] = skin.IsUnLock;
                s.skinEquipped[i] = skin.IsEquipped;
                s.skinFragments[i] = skin.CurFragment;
            }
    for (const Level& level : save.GetLevel()) {
        if (level.ID < 1 || level.ID > kLevels) continue;
        s.stars[level.ID - 1] = level.Stars;
        s.locked[level.ID - 1] = !level.IsClear;
    }
    for (const RewardDay& day : save.GetAllItemRewardDay())
        if (day.Day >= 1 && day.Day <= kDays) s.earned[day.Day - 1] = day.IsEarned;
    return s;
}

// A play session: random calls of the kinds the screens make, each announced with the state it
// will leave before it is made, and confirmed once it has returned. Never returns.
[[noreturn]] void RunSession(const fs::path& root, std::uint32_t seed) {
    Log::SetQuiet(true);
    int status = 0;
    try {
        World world;
        AppPaths::SetInstallDataPath((root / "install").string());
        AppPaths::SetPersistentDataPath((root / "user").string());
        Preferences::Open((root / "user" / "prefs.json").string());
        SaveData& save = *SaveData::Instance();

        Snapshot model = ReadThroughFacade(save);
        Send({Kind::Ready, 0, Op::Count, model});
        ReportedKill::ReportFileSteps((root / "user").string());
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

        for (int step = 1; step < 100000; ++step) {
            // Balance changes are what the game does most; give them half the calls.
            const int roll = pick(0, 12);
            const Op op = roll < 4 ? Op::Gold : roll < 7 ? Op::Diamond : static_cast<Op>(roll - 5);
            Snapshot next = model;
            bool expected = true, returned = true;
            std::function<void()> call;
            switch (op) {
            case Op::Gold:
            case Op::Diamond: {
                std::int32_t& balance = op == Op::Gold ? next.gold : next.diamond;
                const int amount = pick(0, 2) == 0 ? pick(1, 900) : -pick(1, 400);
                expected = balance + amount >= 0;
                if (expected) balance += amount;
                const MoneyType type = op == Op::Gold ? MoneyType::Gold : MoneyType::Diamond;
                call = [&, amount, type] { returned = save.SetMoney(amount, type); };
                break;
            }
            case Op::Level: {
                // Only open levels can be played; the highest open one opens the next.
                int focus = 1;
                for (int i = 0; i < kLevels; ++i)
                    if (!model.locked[i]) focus = i + 1;
                int id = pick(1, focus);
                while (model.locked[id - 1]) id = pick(1, focus);
                const int stars = pick(0, 3);
                next.stars[id - 1] = stars;
                if (id == focus && id < kLevels) next.locked[id] = 0;
                call = [&, id, stars] { save.SetLevel(id, stars); };
                break;
            }
            case Op::Buy: {
                const int i = pick(0, static_cast<int>(kSkins.size()) - 1);
                next.skinOwned[i] = 1;
                call = [&, i] { save.BuySkin(kSkins[i].name); };
                break;
            }
            case Op::Equip: {
                const int i = pick(0, static_cast<int>(kSkins.size()) - 1);
                if (!model.skinOwned[i]) continue;  // the shop only equips what is owned
                for (size_t j = 0; j < kSkins.size(); ++j)
                    if (kSkins[j].type == kSkins[i].type) next.skinEquipped[j] = j == static_cast<size_t>(i);
                call = [&, i] { save.EquipSkin(kSkins[i].name, kSkins[i].type); };
                break;
            }
            case Op::Fragment: {
                const int i = pick(0, static_cast<int>(kSkins.size()) - 1);
                const int total = model.skinFragments[i] + 1;
                next.skinFragments[i] = total;
                call = [&, i, total] { save.GainSkinFragment(kSkins[i].name, total); };
                break;
            }
            case Op::Daily: {
                const int day = pick(1, kDays);
                next.earned[day - 1] = 1;
                call = [&, day] { save.ClaimDailyReward(day); };
                break;
            }
            case Op::Spins: {
                const int count = model.gacha > 0 && pick(0, 1) == 0 ? -1 : pick(1, 3);
                next.gacha += count;
                call = [&, count] { save.SetGachaCount(count); };
                break;
            }
            case Op::Count:
                break;
            }
            Send({Kind::Begin, step, op, next});
            call();
            if (returned != expected) {
                Send({Kind::Wrong, step, op, next});
                _exit(3);
            }
            model = next;
            Send({Kind::Done, step, op, next});
        }
    } catch (const std::exception& ex) {
        Message m{Kind::Threw, 0, Op::Count, {}};
        std::strncpy(m.note, ex.what(), sizeof m.note - 1);
        Send(m);
        status = 5;
    }
    _exit(status);
}

// The start-up's database step (first-start copy, or migration after an update) on its own,
// between a Ready and a Done.
[[noreturn]] void RunStartUp(const fs::path& root) {
    Log::SetQuiet(true);
    try {
        World world;
        AppPaths::SetInstallDataPath((root / "install").string());
        AppPaths::SetPersistentDataPath((root / "user").string());
        SqlController::Instance();
        SaveData::Instance();
        Send({Kind::Ready, 0, Op::Count, {}});
        ReportedKill::ReportFileSteps((root / "user").string());
        GameStart start;
        start.CheckUpdateDB();
        Send({Kind::Done, 1, Op::Count, {}});
    } catch (const std::exception& ex) {
        Message m{Kind::Threw, 0, Op::Count, {}};
        std::strncpy(m.note, ex.what(), sizeof m.note - 1);
        Send(m);
    }
    _exit(0);
}

// --- The parent's side --------------------------------------------------------------------------

std::vector<Message> MessagesOf(const ReportedKill::Outcome& outcome) {
    std::vector<Message> messages;
    for (const std::string& report : outcome.reports)
        if (auto m = AsMessage(report)) messages.push_back(*m);
    return messages;
}

class KilledGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = fs::temp_directory_path() /
                 ("quillo-crash-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "install");
        fs::create_directories(m_Root / "user");
        Log::SetQuiet(true);
        // The template with the designer rows the session plays with, built as the designer tool
        // does; the world goes away again so each child starts from a clean process image.
        World world;
        AppPaths::SetInstallDataPath((m_Root / "install").string());
        AppPaths::SetPersistentDataPath((m_Root / "user").string());
        SqlController& store = *SqlController::Instance();
        SaveData& save = *SaveData::Instance();
        store.CreateDB();
        std::vector<Level> levels(kLevels);
        for (int i = 0; i < kLevels; ++i) levels[i].ID = i + 1;
        save.InitLv(levels);
        for (const SkinSlot& slot : kSkins) {
            const bool first = slot.name == SkinName::Rabit || slot.name == SkinName::Background_1;
            store.InsertSkin(ToString(slot.name), 1, 300, first, first, 0, 4, static_cast<int>(slot.type));
        }
        for (int day = 1; day <= kDays; ++day) store.InsertDailyReward(day, "Gold", std::to_string(day * 100));
        AppPaths::Reset();
    }
    void TearDown() override { fs::remove_all(m_Root); }

    fs::path Template() const { return m_Root / "install" / "GameData"; }
    fs::path UserSave() const { return m_Root / "user" / "GameData_User"; }

    fs::path m_Root;
};

}  // namespace

TEST_F(KilledGame, KilledSessionsNeverCorruptTheSaveNorLoseAReturnedChange) {
    const std::uint32_t seed = RunSeed();
    SCOPED_TRACE("QUILLO_CRASH_SEED=" + std::to_string(seed));
    constexpr int kRounds = 300;
    fs::copy_file(Template(), UserSave());
    std::mt19937 rng(seed);

    int callsReturned = 0, killedInsideACall = 0, journalsLeft = 0, landedInFlight = 0, undoneInFlight = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::uint32_t childSeed = rng();
        // A call makes about ten reports (its start, the journal and save writes, syncs and the
        // journal's delete, its return): the kill lands within the first thirty or so calls.
        const size_t killAt = std::uniform_int_distribution<size_t>(0, 300)(rng);
        Snapshot before;
        {
            SQLite::Database db(UserSave().string(), SQLite::OPEN_READWRITE);
            before = ReadSave(db);
        }
        const ReportedKill::Outcome outcome = ReportedKill::Run([&] { RunSession(m_Root, childSeed); },
                                                                [&](const std::string&, size_t at) { return at == killAt; });
        SCOPED_TRACE("round " + std::to_string(round) + " (child seed " + std::to_string(childSeed) + ", killed at report " +
                     std::to_string(killAt) + ")");
        ASSERT_FALSE(outcome.timedOut) << "the session stopped reporting";
        const std::vector<Message> messages = MessagesOf(outcome);
        for (const Message& m : messages) ASSERT_TRUE(m.kind != Kind::Threw) << "the session failed: " << m.note;
        ASSERT_TRUE(outcome.killed) << "the session ended on its own with status " << WEXITSTATUS(outcome.waitStatus);
        ASSERT_FALSE(messages.empty()) << "the session never got ready";
        ASSERT_TRUE(messages.front().kind == Kind::Ready);
        ASSERT_TRUE(messages.front().state == before)
            << "the facade read\n  " << Describe(messages.front().state) << "\nbut the file holds\n  " << Describe(before);

        Snapshot committed = before;
        std::optional<Message> inFlight;
        for (const Message& m : messages) {
            ASSERT_TRUE(m.kind != Kind::Wrong) << OpName(m.op) << " answered the opposite of what its rule says";
            if (m.kind == Kind::Begin) inFlight = m;
            if (m.kind == Kind::Done) {
                committed = m.state;
                inFlight.reset();
                ++callsReturned;
            }
        }
        // Killed at a call's own start, before any of its writes: it cannot have landed.
        const bool wroteSomething = inFlight && ReportedKill::IsFileStep(outcome.reports.back());
        if (inFlight) ++killedInsideACall;
        if (fs::exists(m_Root / "user" / "GameData_User-journal")) ++journalsLeft;

        SQLite::Database db(UserSave().string(), SQLite::OPEN_READWRITE);
        ASSERT_EQ(IntegrityCheck(db), "ok");
        const Snapshot found = ReadSave(db);
        if (wroteSomething && !(inFlight->state == committed)) {
            if (found == inFlight->state) ++landedInFlight;
            if (found == committed) ++undoneInFlight;
        }
        ASSERT_TRUE(found == committed || (wroteSomething && found == inFlight->state))
            << "killed at " << (ReportedKill::IsFileStep(outcome.reports.back()) ? outcome.reports.back() : "a message")
            << ", the save holds\n  " << Describe(found) << "\nthe last returned call left\n  " << Describe(committed)
            << (inFlight ? "\n" + std::string(OpName(inFlight->op)) + ", still running, would have left\n  " +
                               Describe(inFlight->state)
                         : std::string("\nand no call was running"));
    }
    std::printf("[ crash    ] seed %u: %d rounds, %d calls returned, %d kills inside a call (%d had landed, %d were "
                "undone), %d hot journals rolled back\n",
                seed, kRounds, callsReturned, killedInsideACall, landedInFlight, undoneInFlight, journalsLeft);
    // Kills between a call's writes must have caught it both before and after its commit, or the
    // reports missed the writes.
    EXPECT_GT(landedInFlight, 0);
    EXPECT_GT(undoneInFlight, 0);
}

// The first start copies the template to the player's file and an update carries the progress
// into a fresh copy; a kill during either must leave a file the next start can use as it is (the
// old save untouched, or the finished new one) or no file at all, never one that opens but holds
// half a copy. The start-up is killed at each of its reports in turn.
TEST_F(KilledGame, KilledStartUpLeavesTheOldSaveOrACompleteNewOne) {

    // An older game's save with some progress in it.
    fs::copy_file(Template(), m_Root / "old-save");
    {
        SQLite::Database db((m_Root / "old-save").string(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE UserInfo SET DBVersion = '0.0.1', LoginTimes = 4");
        db.exec("UPDATE Money SET Value = 777 WHERE Type = 1");
        db.exec("UPDATE Level SET Stars = 3, IsLock = 0 WHERE ID IN (1, 2)");
    }
    const std::string oldBytes = *Files::ReadAll(m_Root / "old-save");
    ASSERT_NE(AppInfo::Version(), "0.0.1");

    struct Scenario {
        const char* name;
        const std::string* before;  // the player's file before the start, none on a first start
    };
    for (const Scenario scenario : {Scenario{"first start", nullptr}, Scenario{"update", &oldBytes}}) {
        SCOPED_TRACE(scenario.name);
        auto restore = [&] {
            std::error_code ec;
            fs::remove(UserSave(), ec);
            return !scenario.before || Files::WriteAll(UserSave(), *scenario.before);
        };
        auto startUp = [&] { RunStartUp(m_Root); };
        // The reports of a start-up that is let run to its end.
        ASSERT_TRUE(restore());
        const ReportedKill::Outcome whole = ReportedKill::Run(startUp, [](const std::string&, size_t) { return false; });
        ASSERT_FALSE(whole.timedOut);
        const std::vector<Message> wholeMessages = MessagesOf(whole);
        ASSERT_EQ(wholeMessages.size(), 2u) << "the start-up did not go from ready to done";
        ASSERT_TRUE(wholeMessages.back().kind == Kind::Done) << "the start-up failed: " << wholeMessages.back().note;

        int interruptedAsBefore = 0, replacedBeforeReporting = 0;
        for (size_t killAt = 0; killAt < whole.reports.size(); ++killAt) {
            const std::string& where = whole.reports[killAt];
            SCOPED_TRACE("killed at report " + std::to_string(killAt) + " (" +
                         (ReportedKill::IsFileStep(where) ? where : std::string("a message")) + ")");
            ASSERT_TRUE(restore());
            const ReportedKill::Outcome killed =
                ReportedKill::Run(startUp, [&](const std::string&, size_t at) { return at == killAt; });
            ASSERT_TRUE(killed.killed && !killed.timedOut) << "the start-up reported less than before";
            bool done = false;
            for (const Message& m : MessagesOf(killed)) {
                ASSERT_TRUE(m.kind != Kind::Threw) << "the start-up failed: " << m.note;
                done = done || m.kind == Kind::Done;
            }
            const bool interior = killAt > 0 && !done;

            const std::optional<std::string> now = Files::ReadAll(UserSave());
            const bool untouched = scenario.before ? now == *scenario.before : !now.has_value();
            if (untouched) {
                if (interior) ++interruptedAsBefore;
                EXPECT_FALSE(done) << "the start-up returned but left the file as it was";
                continue;
            }
            EXPECT_NE(killAt, 0u) << "the file changed before the start-up began";
            if (interior) ++replacedBeforeReporting;
            ASSERT_TRUE(now.has_value());
            const std::optional<std::string> damage = UserDatabase::Damage(UserSave().string());
            ASSERT_FALSE(damage.has_value()) << *damage;
            SQLite::Database db(UserSave().string(), SQLite::OPEN_READONLY);
            ASSERT_EQ(IntegrityCheck(db), "ok");
            if (!scenario.before) {
                EXPECT_EQ(RowsNotAsShipped(db, Template()), "") << "the new save is not a whole copy of the template";
                EXPECT_EQ(db.execAndGet("SELECT LoginTimes FROM UserInfo").getInt(), 1) << "its first day is not counted";
            } else {
                EXPECT_EQ(db.execAndGet("SELECT DBVersion FROM UserInfo").getString(), AppInfo::Version());
                EXPECT_EQ(db.execAndGet("SELECT Value FROM Money WHERE Type = 1").getInt(), 777);
                EXPECT_EQ(db.execAndGet("SELECT LoginTimes FROM UserInfo").getInt(), 4);
                EXPECT_EQ(db.execAndGet("SELECT count(*) FROM Level WHERE Stars = 3 AND IsLock = 0").getInt(), 2);
            }
        }
        std::printf("[ crash    ] %s: killed at each of %zu reports, %d interrupted ones left the file as before, "
                    "%d had replaced it\n",
                    scenario.name, whole.reports.size(), interruptedAsBefore, replacedBeforeReporting);
        // The kills inside the step must fall on both sides of the moment the file is replaced.
        EXPECT_GT(interruptedAsBefore, 0);
        EXPECT_GT(replacedBeforeReporting, 0);
    }
}

// The same all-or-nothing rule when a statement fails instead of the process dying.
TEST_F(KilledGame, ChangeMadeOfSeveralStatementsIsUndoneWhenOneFails) {
    fs::copy_file(Template(), UserSave());
    World world;
    AppPaths::SetInstallDataPath((m_Root / "install").string());
    AppPaths::SetPersistentDataPath((m_Root / "user").string());
    SqlController& store = *SqlController::Instance();
    EXPECT_THROW(store.ExecuteAtomically({SqlCommand("UPDATE Money SET Value = 50 WHERE Type = 1"),
                                            SqlCommand("UPDATE NoSuchTable SET Value = 1")}),
                 SQLite::Exception);
    store.EquipSkin(ToString(SkinName::Background_2), static_cast<int>(SkinType::Background));
    AppPaths::Reset();

    SQLite::Database db(UserSave().string(), SQLite::OPEN_READONLY);
    const Snapshot after = ReadSave(db);
    EXPECT_EQ(after.gold, 0);
    EXPECT_EQ(std::vector<int>(after.skinEquipped, after.skinEquipped + kSkins.size()),
              (std::vector<int>{1, 0, 0, 0, 1}));
}
