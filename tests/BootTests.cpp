#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <SDL2/SDL_keycode.h>
#include <sys/mount.h>
#include <unistd.h>

#include "BootFixture.h"
#include "TempFolderTest.h"
#include "boot/UnsavedNotice.h"
#include "persistence/UserDatabase.h"
#include "scenes/UnsavedNoticeBuilder.h"
#include "boot/DamagedDatabaseScreen.h"
#include "boot/GameStart.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "persistence/SaveData.h"
#include "scenes/QuilloScenes.h"
#include "scenes/SplashScene.h"
#include "core/GlobalVariable.h"

namespace {

class Boot : public TempInstall {
protected:
    void StartBoot() {
        world->RegisterScene(SplashScene::NAME, SplashScene::Build);
        world->RegisterScene("Quillo", [](Scene& s) { s.CreateObject("HomeMarker"); });
        world->LoadScene(SplashScene::NAME);
    }
    // Frames until the home scene is up (the analytics check answers from a worker thread).
    bool StepUntilHome(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            world->Step(1 / 60.f);
            if (world->activeSceneName() == "Quillo") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            world->Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool BootToHome() {
        StartBoot();
        return StepUntilHome();
    }
    // A later launch of the app: a new world over the same files.
    bool Relaunch(int year, int month, int day) {
        world.reset();
        Analytics::WaitForChecks();
        LocalClock::SetOverride(*LocalClock::MakeLocal(year, month, day, 9));
        world = std::make_unique<World>();
        return BootToHome();
    }
    std::string UserInfoField(const char* column) {
        return Query(UserDb(), std::string("SELECT ") + column + " FROM UserInfo");
    }
    DamagedDatabaseScreen* Screen() {
        auto* start = world->FindFirst<GameStart>();
        return start ? start->damagedScreen : nullptr;
    }
    // Builds the template again as a newer version of the app would ship it.
    void ShipVersion(const std::string& version) {
        AppInfo::SetVersion(version);
        ASSERT_EQ(TemplateBuilder::Build(AssetsDir(), install.string()), 0);
    }
};

TEST_F(Boot, FirstStartCopiesTheTemplateAndCountsDayOne) {
    const auto templateBytes = Files::ReadAll(TemplateDb());
    // Even a template of another version is not migrated on a first start.
    AppInfo::SetVersion("9.9.9");
    ASSERT_TRUE(BootToHome());
    EXPECT_TRUE(Logged("GetFilePath : is not Exists : GameData_User"));
    EXPECT_FALSE(Logged("CAN NOT MIGRATE DB, PLEASE CHECK AGAIN!"));
    EXPECT_EQ(UserInfoField("LoginTimes"), "1");
    EXPECT_EQ(UserInfoField("Time"), "03/15/YYY");
    EXPECT_EQ(UserInfoField("DBVersion"), "1.0.0");
    EXPECT_EQ(Query(UserDb(), "SELECT count(*) FROM Level"), "30");
    EXPECT_EQ(Files::ReadAll(TemplateDb()), templateBytes);
}

TEST_F(Boot, LoginDayFollowsTheCalendarAcrossStarts) {
    ASSERT_TRUE(BootToHome());
    ASSERT_TRUE(Relaunch(2026, 3, 15));  // same day
    EXPECT_EQ(UserInfoField("LoginTimes"), "1");
    EXPECT_EQ(UserInfoField("Time"), "03/15/YYY");
    ASSERT_TRUE(Relaunch(2026, 3, 18));  // three days later
    EXPECT_EQ(UserInfoField("LoginTimes"), "4");
    EXPECT_EQ(UserInfoField("Time"), "03/18/YYY");
    // New year: the date text has no year, yet 12/31 to 01/01 is one day on.
    Exec(UserDb(), "UPDATE UserInfo SET Time = '12/31/YYY'");
    ASSERT_TRUE(Relaunch(2027, 1, 1));
    EXPECT_EQ(UserInfoField("LoginTimes"), "5");
    EXPECT_EQ(UserInfoField("Time"), "01/01/YYY");
}

TEST(LoginDay, NextLoginTimes) {
    struct Case {
        int loginTimes;
        const char* last;
        int year, month, day;
        int expected;
    } cases[] = {
        {0, "03/15/YYY", 2026, 3, 15, 1},    // first start, or a just-provisioned file
        {-3, "03/15/YYY", 2026, 3, 15, 1},
        {1, "03/15/YYY", 2026, 3, 15, 1},    // same day
        {1, "03/15/YYY", 2026, 3, 18, 4},
        {6, "12/31/YYY", 2027, 1, 1, 7},     // over new year
        {6, "12/31/YYY", 2028, 1, 1, 7},     // into a leap year
        {2, "02/28/YYY", 2028, 3, 1, 4},     // over a leap day
        {5, "11/20/YYY", 2026, 2, 10, 87},   // a date later in the year was last year's
        {5, "garbage", 2026, 3, 15, 5},      // unreadable: counts as today
        {5, "", 2026, 3, 15, 5},
        {5, "02/29/YYY", 2027, 3, 1, 5},     // no such date this year: today
        {5, "13/45/YYY", 2026, 3, 15, 5},
        {4, "12/30/YYY", 2026, 12, 23, 4},   // a clock set back a week: the count stays
        {4, "12/30/YYY", 2027, 1, 2, 7},     // the same date seen after new year
        {2147483647, "03/15/YYY", 2026, 3, 18, 2147483647},  // a hand-edited top count stays on top
        {2147483646, "03/15/YYY", 2026, 3, 18, 2147483647},
    };
    for (const Case& c : cases) {
        const auto now = *LocalClock::MakeLocal(c.year, c.month, c.day, 12);
        EXPECT_EQ(GameStart::NextLoginTimes(c.loginTimes, c.last, now), c.expected)
            << c.loginTimes << " " << c.last << " -> " << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(LoginDay, AClockSetBackKeepsTheCount) {
    for (int back = 1; back <= 40; ++back) {
        const auto lastDay = *LocalClock::MakeLocal(2026, 3, 15, 12);
        const auto now = lastDay - std::chrono::hours(24 * back);
        EXPECT_EQ(GameStart::NextLoginTimes(10, "03/15/YYY", now), 10) << back;
    }
}

TEST_F(Boot, VersionChangeCarriesProgressIntoTheNewTemplate) {
    ASSERT_TRUE(BootToHome());
    SaveData& save = *SaveData::Instance();
    ASSERT_TRUE(save.SetMoney(500, MoneyType::Gold));
    ASSERT_TRUE(save.SetMoney(7, MoneyType::Diamond));
    save.SetLevel(1, 3);  // opens level 2
    save.BuySkin(SkinName::Frog);
    save.EquipSkin(SkinName::Frog, SkinType::Model);
    save.ClaimDailyReward(1);
    save.UnlockGameMode(3);
    save.SetGachaCount(5);

    ShipVersion("1.1.0");
    const auto templateBytes = Files::ReadAll(TemplateDb());
    // An installed game's data folder is read-only.
    fs::permissions(install, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(Relaunch(2026, 3, 17));
    fs::permissions(install, fs::perms::owner_all);

    EXPECT_FALSE(Logged("CAN NOT MIGRATE DB, PLEASE CHECK AGAIN!"));
    const std::string db = UserDb();
    EXPECT_EQ(Query(db, "SELECT Value FROM Money WHERE Type = 1"), "500");
    EXPECT_EQ(Query(db, "SELECT Value FROM Money WHERE Type = 2"), "7");
    EXPECT_EQ(Query(db, "SELECT Stars FROM Level WHERE ID = 1"), "3");
    EXPECT_EQ(Query(db, "SELECT IsLock FROM Level WHERE ID = 2"), "0");
    EXPECT_EQ(Query(db, "SELECT IsLock FROM Level WHERE ID = 3"), "1");
    EXPECT_EQ(Query(db, "SELECT IsUnLock || IsEquipped FROM Skin WHERE ID = 'Frog'"), "11");
    EXPECT_EQ(Query(db, "SELECT IsUnLock || IsEquipped FROM Skin WHERE ID = 'Rabit'"), "10");
    EXPECT_EQ(Query(db, "SELECT IsEarned FROM DailyReward WHERE Day = 1"), "1");
    EXPECT_EQ(Query(db, "SELECT IsEarned FROM DailyReward WHERE Day = 2"), "0");
    // From the new template: mode unlocks, spins and the version.
    EXPECT_EQ(Query(db, "SELECT IsLocked FROM GameModes WHERE ID = 3"), "1");
    EXPECT_EQ(UserInfoField("GachaCount"), "0");
    EXPECT_EQ(UserInfoField("DBVersion"), "1.1.0");
    EXPECT_EQ(UserInfoField("LoginTimes"), "3");
    // The shipped template is never written, and no work file is left behind.
    EXPECT_EQ(Files::ReadAll(TemplateDb()), templateBytes);
    EXPECT_FALSE(fs::exists(db + ".migrating"));
    // The migration ran once: the next start finds the versions equal.
    Log::StartCapture();
    ASSERT_TRUE(Relaunch(2026, 3, 17));
    EXPECT_EQ(Query(db, "SELECT Value FROM Money WHERE Type = 1"), "500");
}

TEST_F(Boot, FailedMigrationLogsItsLineKeepsTheSaveAndStillOpensHome) {
    ASSERT_TRUE(BootToHome());
    ASSERT_TRUE(SaveData::Instance()->SetMoney(250, MoneyType::Gold));
    AppInfo::SetVersion("2.0.0");
    fs::remove(TemplateDb());  // the new template cannot be read
    ASSERT_TRUE(Relaunch(2026, 3, 16));
    EXPECT_TRUE(Logged("CAN NOT MIGRATE DB, PLEASE CHECK AGAIN!"));
    EXPECT_EQ(Query(UserDb(), "SELECT Value FROM Money WHERE Type = 1"), "250");
    EXPECT_EQ(UserInfoField("DBVersion"), "1.0.0");  // tried again next start
    EXPECT_EQ(UserInfoField("LoginTimes"), "2");
    EXPECT_FALSE(fs::exists(UserDb() + ".migrating"));
}

TEST_F(Boot, DamagedSaveShowsTheScreenAndStartingFreshKeepsTheFile) {
    // A sound save to damage in several ways.
    ASSERT_TRUE(BootToHome());
    const std::string good = *Files::ReadAll(UserDb());
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"truncated", good.substr(0, 1500)},
        {"empty", ""},
        {"missing tables", ""},  // filled below
        {"no Money.Value", ""},
        {"no Skin.IsEquipped", ""},
        {"no Level.IsLock", ""},
    };
    {
        const fs::path other = root / "one-table";
        SQLite::Database db(other.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Money (Type INTEGER PRIMARY KEY, Value INTEGER DEFAULT 0)");
    }
    cases[3].bytes = *Files::ReadAll(root / "one-table");
    // A hand-edited save missing one column the game reads and writes.
    const char* dropped[] = {"Money DROP COLUMN Value", "Skin DROP COLUMN IsEquipped", "Level DROP COLUMN IsLock"};
    for (int i = 0; i < 3; ++i) {
        const fs::path edited = root / ("edited-" + std::to_string(i));
        ASSERT_TRUE(Files::WriteAll(edited, good));
        Exec(edited.string(), std::string("ALTER TABLE ") + dropped[i]);
        cases[4 + i].bytes = *Files::ReadAll(edited);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        Analytics::WaitForChecks();
        world = std::make_unique<World>();
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().rfind("GameData_User", 0) == 0) fs::remove(entry.path());
        ASSERT_TRUE(Files::WriteAll(UserDb(), c.bytes));

        StartBoot();
        StepFrames(60);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(world->activeSceneName(), SplashScene::NAME);  // never a dead splash, never home
        EXPECT_TRUE(Screen()->IsShown());
        EXPECT_EQ(Screen()->problem(), DamagedDatabaseScreen::Problem::Damaged);
        EXPECT_NE(Screen()->txt_Detail->text.find(UserDb()), std::string::npos);
        EXPECT_EQ(Screen()->txt_Action->text, "Start fresh");

        Screen()->btn_Action->onClick.Invoke();
        ASSERT_TRUE(StepUntilHome());
        EXPECT_EQ(UserInfoField("LoginTimes"), "1");
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("GameData_User.damaged-", 0) == 0) {
                ++kept;
                EXPECT_EQ(Files::ReadAll(entry.path()), c.bytes);
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(Boot, ASaveMadeFromABadTemplateIsCaughtBeforeHome) {
    // A shipped template that lost its player row: every file made from it is unusable, whether
    // copied on a first start or migrated into on an update of a sound save.
    struct Case {
        const char* name;
        bool update;
        DamagedDatabaseScreen::Problem shown;
    } cases[] = {{"first start", false, DamagedDatabaseScreen::Problem::ProvisioningFailed},
                 {"update", true, DamagedDatabaseScreen::Problem::Damaged}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        Analytics::WaitForChecks();
        world = std::make_unique<World>();
        fs::remove(UserDb());
        ShipVersion("1.0.0");
        if (c.update) {
            ASSERT_TRUE(BootToHome());
            world.reset();
            Analytics::WaitForChecks();
            world = std::make_unique<World>();
            ShipVersion("1.2.0");
        }
        Exec(TemplateDb(), "DELETE FROM UserInfo");
        StartBoot();
        StepFrames(30);
        EXPECT_EQ(world->activeSceneName(), SplashScene::NAME);
        ASSERT_NE(Screen(), nullptr);
        EXPECT_TRUE(Screen()->IsShown());
        EXPECT_EQ(Screen()->problem(), c.shown);
        const auto& lines = Log::Captured();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
            return line.text.find("the table UserInfo has no row") != std::string::npos;
        }));
    }
}

TEST_F(Boot, FailedProvisioningExplainsAndRetries) {
    const std::string shipped = *Files::ReadAll(TemplateDb());
    fs::remove(TemplateDb());
    StartBoot();
    StepFrames(60);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->IsShown());
    EXPECT_EQ(Screen()->problem(), DamagedDatabaseScreen::Problem::ProvisioningFailed);
    EXPECT_NE(Screen()->txt_Detail->text.find(UserDb()), std::string::npos);
    EXPECT_EQ(world->activeSceneName(), SplashScene::NAME);

    ASSERT_TRUE(Files::WriteAll(TemplateDb(), shipped));  // the install repaired
    Screen()->btn_Action->onClick.Invoke();
    ASSERT_TRUE(StepUntilHome());
    EXPECT_EQ(UserInfoField("LoginTimes"), "1");
}

namespace {
// The save folder on a small disk of its own, so a test can fill it or make it read-only. Needs
// root for the mount; without it only the read-only folder can be shown (by its permissions).
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : m_At(at) {
        m_Mounted = ::geteuid() == 0 && ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        if (m_Mounted) ::umount2(m_At.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_Mounted; }
    void Fill() {
        std::ofstream filler(m_At / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    void MakeReadOnly() {
        if (m_Mounted) ::mount(nullptr, m_At.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m");
        else fs::permissions(m_At, fs::perms::owner_read | fs::perms::owner_exec);
    }
    void Mend() {
        if (m_Mounted) ::mount(nullptr, m_At.c_str(), nullptr, MS_REMOUNT, "size=1m");
        else fs::permissions(m_At, fs::perms::owner_all);
        std::error_code ec;
        fs::remove(m_At / "filler", ec);
    }

private:
    fs::path m_At;
    bool m_Mounted = false;
};
}  // namespace

TEST_F(Boot, ASaveThatCannotBeWrittenIsNeverTakenForDamage) {
    struct Case {
        const char* name;
        bool needsDisk;
        void (SmallDisk::*breakIt)();
        const char* says;
    } cases[] = {{"full disk", true, &SmallDisk::Fill, "the disk is full"},
                 {"read-only", false, &SmallDisk::MakeReadOnly, "read-only"}};
    int day = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk(data);
        if (c.needsDisk && !disk.Mounted()) continue;  // a full disk needs a disk of our own
        UserDatabase::StopPlayingWithoutSaving();
        world.reset();
        Analytics::WaitForChecks();
        LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, day, 9));
        world = std::make_unique<World>();
        ASSERT_TRUE(BootToHome());
        const std::string saved = *Files::ReadAll(UserDb());
        (disk.*c.breakIt)();

        // A boot on a new day has to write the login day, and cannot.
        world.reset();
        Analytics::WaitForChecks();
        LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, day + 1, 9));
        world = std::make_unique<World>();
        StartBoot();
        StepFrames(60);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_TRUE(Screen()->IsShown());
        EXPECT_EQ(Screen()->problem(), DamagedDatabaseScreen::Problem::CannotWrite);
        EXPECT_NE(Screen()->txt_Message->text.find(c.says), std::string::npos) << Screen()->txt_Message->text;
        EXPECT_EQ(Screen()->txt_Action->text, "Try again");
        EXPECT_TRUE(Screen()->btn_Unsaved->gameObject()->activeSelf());

        // Playing without saving reaches home on a copy, says so there, and keeps the save as it was.
        Screen()->btn_Unsaved->onClick.Invoke();
        ASSERT_TRUE(StepUntilHome());
        EXPECT_TRUE(UserDatabase::IsPlayingWithoutSaving());
        EXPECT_NE(UserDatabase::UserPath(), UserDb());
        GameObject* canvas = world->activeScene()->CreateObject("Canvas");
        AddUnsavedNotice(canvas);
        world->Step(1 / 60.f);
        EXPECT_TRUE(world->FindFirst<UnsavedNotice>()->obj_Strip->activeSelf());
        ASSERT_TRUE(SaveData::Instance()->SetMoney(999, MoneyType::Gold));
        EXPECT_EQ(Files::ReadAll(UserDb()), saved);
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);

        // Mended, Try again goes on with the player's own save.
        UserDatabase::StopPlayingWithoutSaving();
        (disk.*c.breakIt)();
        world.reset();
        Analytics::WaitForChecks();
        LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, day + 2, 9));
        world = std::make_unique<World>();
        StartBoot();
        StepFrames(60);
        ASSERT_TRUE(Screen()->IsShown());
        disk.Mend();
        Screen()->btn_Action->onClick.Invoke();
        ASSERT_TRUE(StepUntilHome());
        EXPECT_FALSE(UserDatabase::IsPlayingWithoutSaving());
        EXPECT_EQ(UserInfoField("LoginTimes"), "3");
        EXPECT_EQ(Query(UserDb(), "SELECT Value FROM Money WHERE Type = 1"), "0");  // the unsaved gold is gone
        world.reset();
        Analytics::WaitForChecks();
        world = std::make_unique<World>();
        for (const auto& entry : fs::directory_iterator(data)) fs::remove_all(entry.path());
        day += 5;
    }
}

TEST_F(Boot, PauseAndQuitLogLinesWhileTheBootSceneIsLoaded) {
    StartBoot();
    world->applicationPause.Invoke(true);
    world->applicationPause.Invoke(false);
    world->applicationQuit.Invoke();
    EXPECT_TRUE(Logged("Pause game True"));
    EXPECT_TRUE(Logged("Pause game False"));
    EXPECT_TRUE(Logged("Quit game"));
    ASSERT_TRUE(StepUntilHome());
    world->Step(1 / 60.f);  // the boot scene's objects are gone
    Log::StartCapture();
    world->applicationPause.Invoke(true);
    world->applicationQuit.Invoke();
    EXPECT_FALSE(Logged("Pause game True"));
    EXPECT_FALSE(Logged("Quit game"));
}

}  // namespace

namespace {

Button* FindButton(World& world, const std::string& name) {
    for (Button* b : world.FindAll<Button>())
        if (b->gameObject()->name == name) return b;
    return nullptr;
}

// A press as a finger makes it: the button's listeners, then its screen.
void Press(World& world, const std::string& name) {
    Button* button = FindButton(world, name);
    ASSERT_NE(button, nullptr) << name;
    button->OnPointerClick();
    world.Step(1 / 60.f);
}

// The home screen's tests keep the analytics lines and preferences in a folder of their own.
class HomeToGame : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        AppPaths::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        Analytics::WaitForChecks();
        AppPaths::Reset();
        TempFolderTest::TearDown();
    }
};
class HomeBackKey : public HomeToGame {};

TEST_F(HomeToGame, TheCarouselStartsAGameAndGivingUpLeadsBack) {
    World world;
    QuilloScenes::Register(world);
    // The open cards on a fresh save: Freeplay, then Level one card on.
    const struct {
        int flipsRight;
        GameMode mode;
    } cases[] = {{0, GameMode::Freeplay}, {1, GameMode::Level}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        world.LoadScene("Quillo");
        world.Step(1 / 60.f);
        for (int i = 0; i < c.flipsRight; ++i) {
            Press(world, "Right");
            for (int f = 0; f < 60; ++f) world.Step(1 / 60.f);
        }
        Press(world, "Play");
        EXPECT_EQ(world.activeSceneName(), "GameScene");
        EXPECT_EQ(GlobalVariable::g_CurMode, c.mode);
        Press(world, "PauseButton");
        Press(world, "Giveup");
        Press(world, "Yes");
        world.Step(1 / 60.f);
        EXPECT_EQ(world.activeSceneName(), "Quillo");
    }
    GlobalVariable::Reset();
}

TEST_F(HomeBackKey, EscClosesTheLevelsPopupFirstAndOnlyThenAsksBeforeQuitting) {
    World world;
    QuilloScenes::Register(world);
    world.LoadScene("Quillo");
    world.Step(1 / 60.f);
    Press(world, "OpenLevels");
    GameObject* levels = world.activeScene()->Find("LevelSelect");
    ASSERT_NE(levels, nullptr);
    ASSERT_TRUE(levels->activeSelf());
    world.FeedKey(SDLK_ESCAPE);
    world.Step(1 / 60.f);
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_FALSE(world.quitRequested);
    EXPECT_EQ(world.activeSceneName(), "Quillo");

    world.FeedKey(SDLK_ESCAPE);
    world.Step(1 / 60.f);
    EXPECT_FALSE(world.quitRequested);  // it asks first
    Press(world, "Yes");
    EXPECT_TRUE(world.quitRequested);
    GlobalVariable::Reset();
}

}  // namespace
