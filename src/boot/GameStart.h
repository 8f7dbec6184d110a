#pragma once
// The boot scene's one component. It readies the saved state before any menu opens: waits for the
// database store and the analytics start-up, makes the player's database on the first start,
// carries the player's progress into the new template after an update, counts the login day and
// opens the home scene. A save that cannot be used stops the boot on a screen that says so and
// offers to start fresh, never at a dead splash.
#include <optional>
#include <string>

#include "core/Records.h"
#include "boot/DamagedDatabaseScreen.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/LocalClock.h"
#include "engine/Routine.h"

class DamagedDatabaseScreen;
class World;

// Where a world's boot goes once the save is ready: the home screen, unless the command line asked
// to start a game directly (then the game scene, in the mode already chosen).
struct BootDestination {
    explicit BootDestination(World&) {}
    bool openGame = false;
};

class GameStart : public Component {
public:
    // The login date is kept as month and day only; the three letters stand where a year would.
    static constexpr const char* LOGIN_DATE_FORMAT = "MM/dd/YYY";
    // A stored date up to this many days ahead of today is a clock set back, not last year's.
    static constexpr int HALF_A_YEAR_DAYS = 183;

    UserInfo userInfo = UserInfo{0, "", "", 0};
    // Scene data: the screen shown when the save cannot be used (may be left out in tests).
    DamagedDatabaseScreen* damagedScreen = nullptr;

    void Awake() override;
    void OnDestroy() override;

    Routine IE_CheckStartGame();
    // Provisioning on the first start, migration after a version change. Never throws: a failed
    // migration logs its line and leaves the player's file as it was.
    void CheckUpdateDB();
    // Makes the player's database from the template when there is none, today counted as its
    // first login day; returns its path.
    std::string MakeDBUser();
    // On a first start, begins making the player's database on a worker, so the splash is built
    // while the copy is flushed to the disk; the boot takes it before it looks at the save.
    static void MakeSaveAhead();
    // What making a new save came to.
    struct NewSave {
        bool written = false;     // the file is in place
        bool dayCounted = false;  // and holds `today` as its first login day
        std::string today;
    };
    void UpdateLoginTime();

    // The login day number after a start at `now` when the last start wrote `lastText`. A text
    // dated later in the year than today is last year's, unless it lies less than half a year
    // ahead (a clock set back: the count stays); an unreadable one counts as today; the number
    // never goes down and stops at the top of int.
    static int NextLoginTimes(int loginTimes, const std::string& lastText, LocalClock::TimePoint now);

    // Platform notifications while the boot scene is loaded.
    void OnApplicationPause(bool pauseStatus);
    void OnApplicationQuit();

    bool isBootDone() const { return m_BootDone; }

    // What keeps a sound save from being written, in a player's words ("the disk is full").
    static std::string WriteFailureInPlayerWords(const std::exception& failure, const std::string& path);

private:
    enum class Choice { None, Action, PlayWithoutSaving };
    void ShowProblem(DamagedDatabaseScreen::Problem problem, const std::string& reason);
    void StartFresh();
    void PlayWithoutSaving();
    void MigrateIntoFreshTemplate();
    static std::optional<NewSave> TakeSaveAhead(const std::string& target);
    void TakeNewSave(const NewSave& made);
    static NewSave MakeNewSave(const std::string& target, const std::string& source);
    static NewSave WriteNewSave(const std::string& target, const std::string& templateBytes);
    void OpenHome();
    World* m_World = nullptr;
    ListenerHandle m_PauseListener = 0;
    ListenerHandle m_QuitListener = 0;
    Choice m_Choice = Choice::None;
    bool m_BootDone = false;
    bool m_DayCounted = false;  // the save was made this start with today as its first day
};
