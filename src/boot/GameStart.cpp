#include "boot/GameStart.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <future>
#include <mutex>
#include <limits>
#include <optional>
#include <stdexcept>

#include "boot/DamagedDatabaseScreen.h"
#include "boot/PersistentData.h"
#include "persistence/UserDatabase.h"
#include "boot/WorkFiles.h"
#include "core/GlobalVariable.h"
#include "engine/AppInfo.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Threads.h"
#include "engine/World.h"
#include "persistence/SaveData.h"
#include "persistence/SqlController.h"
#include "services/AnalyticsManager.h"
#include "services/ZorvelSceneManager.h"

namespace fs = std::filesystem;

namespace {
// Which file sits at `path`, and as of when: the same answer twice means the same bytes (a copy or
// a replace makes a new file, a write moves the time of change).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec changed{};
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}
}  // namespace

void GameStart::Awake() {
    World& world = World::Current();
    m_World = &world;
    m_PauseListener = world.applicationPause.Add([this](bool paused) { OnApplicationPause(paused); });
    m_QuitListener = world.applicationQuit.Add([this] { OnApplicationQuit(); });
    StartRoutine(IE_CheckStartGame());
}

void GameStart::OnDestroy() {
    if (m_World) {
        m_World->applicationPause.Remove(m_PauseListener);
        m_World->applicationQuit.Remove(m_QuitListener);
    }
}

Routine GameStart::IE_CheckStartGame() {
    // Before anything reads the save folder: a write killed last time may have left its work file.
    WorkFiles::RemoveStale(fs::path(UserDatabase::UserPath()).parent_path().string());
    co_await WaitUntil{[] { return SqlController::Instance() != nullptr; }};
    co_await WaitUntil{[] {
        auto* analytics = AnalyticsManager::Instance();
        return analytics && analytics->isInitAnalyticsDone.load();
    }};
    // A first start's save made while the splash was built is in place before anything looks.
    std::optional<NewSave> ahead = TakeSaveAhead(UserDatabase::UserPath());

    while (true) {
        using Problem = DamagedDatabaseScreen::Problem;
        const std::string path = UserDatabase::UserPath();
        // A save made ahead this start is checked as one just copied is, below.
        const bool madeAhead = ahead && ahead->written;
        const bool existed = Files::Exists(path) && !madeAhead;
        Problem kind = existed ? Problem::Damaged : Problem::ProvisioningFailed;
        std::string problem;
        std::optional<FileIdentity> checked;
        if (existed) {
            checked = IdentityOf(path);
            if (auto damage = UserDatabase::Damage(path)) problem = *damage;
        }
        if (problem.empty()) {
            userInfo = UserInfo{0, "", "", 0};
            m_DayCounted = false;
            if (madeAhead) TakeNewSave(*ahead);
            else CheckUpdateDB();
            // A file just copied or migrated is checked too; the one checked a moment ago, as it
            // was, need not be read through again.
            const auto now = IdentityOf(path);
            if (!Files::Exists(path))
                problem = "the game data " + UserDatabase::TemplatePath() + " could not be copied";
            else if (!checked || !now || !(*checked == *now))
                if (auto damage = UserDatabase::Damage(path)) problem = *damage;
        }
        ahead.reset();
        if (problem.empty()) {
            try {
                UpdateLoginTime();
                break;
            } catch (const std::exception& ex) {
                // The file read correctly a moment ago: this is no damage, and it is never replaced.
                kind = Problem::CannotWrite;
                problem = WriteFailureInPlayerWords(ex, path);
            }
        }
        ShowProblem(kind, problem);
        m_Choice = Choice::None;
        co_await WaitUntil{[this] { return m_Choice != Choice::None; }};
        if (m_Choice == Choice::PlayWithoutSaving) PlayWithoutSaving();
        else if (kind == Problem::CannotWrite) damagedScreen->Hide();  // try again
        else StartFresh();
    }
    m_BootDone = true;
    OpenHome();
}

void GameStart::ShowProblem(DamagedDatabaseScreen::Problem problem, const std::string& reason) {
    const std::string path = UserDatabase::UserPath();
    Log::Error("Save file " + path + " cannot be used: " + reason);
    if (!damagedScreen) return;
    if (!damagedScreen->evt_Action.Count()) {
        damagedScreen->evt_Action.Add([this] { m_Choice = Choice::Action; });
        damagedScreen->evt_PlayWithoutSaving.Add([this] { m_Choice = Choice::PlayWithoutSaving; });
    }
    damagedScreen->Show(problem, path, reason);
}

std::string GameStart::WriteFailureInPlayerWords(const std::exception& failure, const std::string& path) {
    int code = -1;
    if (auto* sqlite = dynamic_cast<const SQLite::Exception*>(&failure)) code = sqlite->getErrorCode();
    if (code == SQLITE_FULL) return "the disk is full";
    const std::string folder = fs::path(path).parent_path().string();
    if (::access(folder.c_str(), W_OK) != 0 && errno == EROFS) return "the disk it is on is read-only";
    if (::access(folder.c_str(), W_OK) != 0) return "its folder is read-only";
    if (::access(path.c_str(), W_OK) != 0) return "the save file is read-only";
    if (code == SQLITE_READONLY) return "the disk it is on is read-only";
    return std::string("it cannot be written (") + failure.what() + ")";
}

void GameStart::PlayWithoutSaving() {
    try {
        const std::string copy = UserDatabase::PlayWithoutSaving();
        Log::Info("Playing without saving, on " + copy);
        if (damagedScreen) damagedScreen->Hide();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Cannot play without saving: ") + ex.what());
    }
}

void GameStart::StartFresh() {
    const std::string path = UserDatabase::UserPath();
    if (Files::Exists(path)) {
        // Kept, never deleted: the player (or support) may still want what is in it.
        const std::string kept = Files::MoveAside(path, "damaged");
        Log::Info("Damaged save moved aside to " + kept);
    }
    // A rollback journal left beside it belongs to the old file; SQLite would play it into the
    // fresh one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) Files::MoveAside(path + suffix, "damaged");
    if (damagedScreen) damagedScreen->Hide();
}

void GameStart::CheckUpdateDB() {
    try {
        if (!Files::Exists(UserDatabase::UserPath())) {
            MakeDBUser();
            return;
        }
        userInfo = SaveData::Instance()->GetUserInfo();
        if (userInfo.DBVersion == AppInfo::Version()) return;
        MigrateIntoFreshTemplate();
    } catch (const std::exception&) {
        Log::Error("CAN NOT MIGRATE DB, PLEASE CHECK AGAIN!");
    }
}

namespace {
// Points the store's template operations at another file for as long as it lives.
struct TemplateTargetScope {
    SqlController& store;
    std::string previous;
    TemplateTargetScope(SqlController& s, const std::string& target) : store(s), previous(s.TemplateTarget()) {
        store.SetTemplateTarget(target);
    }
    ~TemplateTargetScope() { store.SetTemplateTarget(previous); }
};
}  // namespace

void GameStart::MigrateIntoFreshTemplate() {
    // The shipped template is read-only on an installed game and must never carry one player's
    // progress into another first start, so the progress goes into a copy beside the player's
    // file, and that copy then takes the file's place in one rename.
    const std::string userPath = UserDatabase::UserPath();
    const std::string workPath = userPath + ".migrating";
    std::error_code ec;
    // A run killed halfway leaves its work file and maybe its journal; a stale journal would be
    // played into the new copy, so both go.
    auto clearWork = [&] {
        fs::remove(workPath + "-journal", ec);
        fs::remove(workPath, ec);
    };
    clearWork();
    const std::string templatePath = UserDatabase::TemplatePath();
    try {
        if (!Files::Exists(templatePath)) throw std::runtime_error("template database missing: " + templatePath);
        if (!Files::Copy(templatePath, workPath)) throw std::runtime_error("cannot copy the template");
        {
            SqlController& store = *SqlController::Instance();
            SaveData& save = *SaveData::Instance();
            TemplateTargetScope scope(store, workPath);
            save.MigrateMoney();
            save.MigrateLevel();
            save.MigrateSkin();
            save.MigrateDaily();
            save.MigrateUserInfo();
        }
        if (!Files::Replace(workPath, userPath)) throw std::runtime_error("cannot replace " + userPath);
    } catch (...) {
        clearWork();
        throw;
    }
}

namespace {
// The save a first start began making while the splash was built, and where it goes.
struct SaveAhead {
    std::string target;
    std::future<GameStart::NewSave> made;
};
std::mutex g_AheadLock;
std::optional<SaveAhead> g_Ahead;
}  // namespace

void GameStart::MakeSaveAhead() {
    const std::string target = PersistentData::FullPath(GlobalVariable::g_DB_User);
    if (PersistentData::Exists(target)) return;
    const std::string source = UserDatabase::TemplatePath();
    std::lock_guard lock(g_AheadLock);
    if (g_Ahead) return;
    g_Ahead = SaveAhead{target, std::async(SIDE_BY_SIDE, [target, source] { return MakeNewSave(target, source); })};
}

std::optional<GameStart::NewSave> GameStart::TakeSaveAhead(const std::string& target) {
    std::optional<SaveAhead> ahead;
    {
        std::lock_guard lock(g_AheadLock);
        ahead.swap(g_Ahead);
    }
    if (!ahead) return std::nullopt;
    NewSave made = ahead->made.get();  // one made for another folder (a test's) is only waited for
    if (ahead->target != target) return std::nullopt;
    return made;
}

void GameStart::TakeNewSave(const NewSave& made) {
    if (!made.dayCounted) return;
    userInfo.LoginTimes = 1;
    userInfo.Time = made.today;
    m_DayCounted = true;
}

std::string GameStart::MakeDBUser() {
    const std::string target = PersistentData::FullPath(GlobalVariable::g_DB_User);
    if (auto ahead = TakeSaveAhead(target)) {
        TakeNewSave(*ahead);
        if (ahead->written) return target;
    }
    if (PersistentData::Exists(target)) return target;
    TakeNewSave(MakeNewSave(target, UserDatabase::TemplatePath()));
    return target;
}

GameStart::NewSave GameStart::MakeNewSave(const std::string& target, const std::string& source) {
    Log::Info(std::string("GetFilePath : is not Exists : ") + GlobalVariable::g_DB_User);
    // On the desktop the template travels in the installed data folder rather than in a package.
    Log::Info("filePath: " + source);
    NewSave made;
    auto bytes = Files::ReadAll(source);
    if (bytes && !bytes->empty()) {
        try {
            PersistentData::CreateDirectory(target);
        } catch (const std::exception&) {
            // the write below fails and says why
        }
        UserDatabase::SetAsideJournal(target);
        made = WriteNewSave(target, *bytes);
        if (!made.written) Log::Error("Can not write the save file " + target);
    }
    return made;
}

GameStart::NewSave GameStart::WriteNewSave(const std::string& target, const std::string& templateBytes) {
    // A new save starts on its first login day. The day goes into the copy before the copy takes
    // the file's place, so the new save reaches the disk once, whole, instead of being copied and
    // then changed again in a transaction of its own.
    NewSave made;
    made.today = LocalClock::FormatDate(LocalClock::Now(), LOGIN_DATE_FORMAT);
    const auto work = Files::WriteBeside(target, templateBytes);
    if (!work) return made;
    try {
        SqlController::UpdateLoginTimesInUnplacedCopy(work->string(), 1, made.today);
    } catch (const std::exception&) {
        // A template that cannot take the day (no player row, say) is copied as it is, and the
        // damage check that follows says what is wrong with it.
        Files::Delete(*work);
        made.written = Files::WriteAll(target, templateBytes);
        return made;
    }
    made.written = made.dayCounted = Files::PlaceWritten(*work, target);
    return made;
}

int GameStart::NextLoginTimes(int loginTimes, const std::string& lastText, LocalClock::TimePoint now) {
    if (loginTimes <= 0) return 1;
    auto digit = [&](size_t i) { return i < lastText.size() && lastText[i] >= '0' && lastText[i] <= '9'; };
    if (!(digit(0) && digit(1) && lastText.size() > 2 && lastText[2] == '/' && digit(3) && digit(4)))
        return loginTimes;  // unreadable: counts as today
    const int month = (lastText[0] - '0') * 10 + (lastText[1] - '0');
    const int day = (lastText[3] - '0') * 10 + (lastText[4] - '0');
    const int year = std::stoi(LocalClock::FormatDate(now, "yyyy"));
    const int todayMonth = std::stoi(LocalClock::FormatDate(now, "MM"));
    const int todayDay = std::stoi(LocalClock::FormatDate(now, "dd"));
    // The text keeps no year. A month and day later in the year than today were last year's, unless
    // they lie less than half a year ahead: that is a clock set back, and the count stays.
    const bool laterThanToday = month > todayMonth || (month == todayMonth && day > todayDay);
    if (laterThanToday) {
        auto thisYears = LocalClock::MakeLocal(year, month, day);
        if (thisYears && LocalClock::DaysBetween(now, *thisYears) < HALF_A_YEAR_DAYS) return loginTimes;
    }
    auto last = LocalClock::MakeLocal(laterThanToday ? year - 1 : year, month, day);
    if (!last) return loginTimes;  // no such date (the 29th of February of a common year): today
    const int days = LocalClock::DaysBetween(*last, now);
    if (days <= 0) return loginTimes;
    // A hand-edited count near the top of int must not wrap back to the first day.
    return loginTimes > std::numeric_limits<int>::max() - days ? std::numeric_limits<int>::max() : loginTimes + days;
}

void GameStart::UpdateLoginTime() {
    if (m_DayCounted) return;  // a save made just now already holds today as its first day
    const auto now = LocalClock::Now();
    const std::string nowText = LocalClock::FormatDate(now, LOGIN_DATE_FORMAT);
    SaveData& save = *SaveData::Instance();
    if (userInfo.LoginTimes <= 0) {
        save.UpdateLoginTime(1, nowText);
        return;
    }
    save.UpdateLoginTime(NextLoginTimes(userInfo.LoginTimes, userInfo.Time, now), nowText);
}

void GameStart::OpenHome() {
    World& world = World::Current();
    const bool game = world.Service<BootDestination>().openGame && world.HasScene(GlobalVariable::g_Game_Scene);
    ZorvelSceneManager::LoadScene(game ? GlobalVariable::g_Game_Scene : GlobalVariable::g_Scene_Home);
}

void GameStart::OnApplicationPause(bool pauseStatus) {
    Log::Info(std::string("Pause game ") + (pauseStatus ? "True" : "False"));
}

void GameStart::OnApplicationQuit() { Log::Info("Quit game"); }
