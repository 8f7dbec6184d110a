// The long soak: the whole game booted headless (splash, first-start provisioning from the built
// template, home), then every mode played by the autoplayer for a long stretch of simulated time,
// leaving for home and starting the next mode on the home carousel as a player does (the arrow
// turns the card round to the mode, PLAY starts it). Level mode comes first: from the fresh save
// it walks level after level through the fragment and mode popups and the result screens (the
// autoplayer claims, goes on after a win and replays after a loss), which opens Challenge and
// Memory for the modes after it. A mode still locked is tried once (its warning shows) and left
// out. A shorter second round draws every frame offscreen, to soak the renderer's caches. The run fails when any error line is logged, the memory does not stay flat,
// or the drawn round's resident memory goes over an absolute budget.
//
// QUILLO_SOAK_MINUTES (default 15) and QUILLO_SOAK_DRAW_MINUTES (default 2) set the simulated
// minutes per mode of the two rounds, for a quick try; the drawn round first plays every mode for
// QUILLO_SOAK_DRAW_WARM_MINUTES (default 2) to fill the renderer's bounded caches (text runs,
// domes, shapes): a single minute leaves them still filling during Level play, which reads as
// growth though every cache is capped.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/Enums.h"
#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Button.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "gameplay/Autoplayer.h"
#include "gameplay/GridManager.h"
#include "progression/UI_Scroller.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"
#include "scenes/GameScenes.h"
#include "scenes/QuilloScenes.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kStep = 1.0f / kFramesPerSecond;
constexpr long kFramesPerMinute = 60L * kFramesPerSecond;
constexpr long kMaxGrowthKb = 4 * 1024;  // "flat": what the allocator may keep around, no more
// The whole game drawing every frame offscreen stays within this, as a player's run should.
constexpr long kDrawnBudgetKb = 60 * 1024;
constexpr GameMode kModes[] = {GameMode::Level, GameMode::Freeplay, GameMode::Challenge, GameMode::Memory};

bool g_Failed = false;

int MinutesFromEnv(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    int value = std::atoi(text);
    return value > 0 ? value : fallback;
}

long ResidentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    if (read != 2) return -1;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

Button* FindButton(World& world, const std::string& name) {
    for (Button* b : world.FindAll<Button>(false))
        if (b->gameObject()->name == name && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// One round: a fresh world over the same save folder, booted to home, every mode in turn.
class SoakRun {
public:
    struct Figures {
        long frames = 0;
        long stagesCleared = 0;
        long boardErrors = 0;    // wrong touches and Challenge timeouts, as the board shows them
        long slips = 0;          // touches the autoplayer meant to be wrong
        long touches = 0;
        long levelGames = 0;     // Level games that reached their result screen
        long levelsVisited = 0;  // different levels started
        long highestLevel = 0;   // the highest level started
        long lockedTries = 0;    // modes still locked when their turn came (left out)
        long errorLines = 0;
        long infoLines = 0;
        std::vector<std::string> firstErrors;
        std::vector<long> rssKb;  // one sample per simulated minute
        size_t measuredFrom = 1;  // the sample the memory growth is measured from
    };

    // `warmMinutes` per mode are played first and left out of the memory measure (the drawn
    // round's text and dome caches fill up to their bounds there); then `minutes` per mode.
    SoakRun(int minutes, int warmMinutes, bool draw) : m_Minutes(minutes), m_WarmMinutes(warmMinutes), m_Draw(draw) {}

    // False (with the reason) when the game could not be driven where it should go.
    bool Run(Figures& out, std::string& why) {
        m_Out = &out;
        World world;
        m_World = &world;
        HeadlessPlatform platform(540, 960, kStep);
        world.screenSize = platform.WindowSize();
        RegisterGameScenes(world);
        const std::string first = QuilloScenes::BOOT_SCENE;
        Autoplayer::PlayEveryBoard(world);
        world.sceneLoaded.Add([this](Scene*) { WatchBoard(); });
        if (m_Draw) world.Service<WorldRenderer>().Attach(&platform.painter());
        world.LoadScene(first);

        // The splash waits for the analytics start-up, which answers from a worker thread.
        bool ok = StepUntil([&] { return world.activeSceneName() == GlobalVariable::g_Scene_Home; }, 20 * 60, true);
        if (!ok) return Fail(why, "the boot never reached the home screen");

        for (int pass = m_WarmMinutes > 0 ? 0 : 1; pass < 2; ++pass) {
            // The first sample taken a whole minute into the measured pass.
            if (pass == 1) out.measuredFrom = out.rssKb.size() + (m_WarmMinutes > 0 ? 2 : 1);
            for (GameMode mode : kModes)
                if (!Play(mode, pass == 0 ? m_WarmMinutes : m_Minutes, why)) return false;
        }
        HarvestLog();
        if (m_Draw) world.Service<WorldRenderer>().Attach(nullptr);
        return true;
    }

private:
    bool Play(GameMode mode, int minutes, std::string& why) {
        Figures& out = *m_Out;
        bool locked = false;
        if (!StartFromHome(mode, locked)) return Fail(why, std::string("could not start ") + ToString(mode) + " from home");
        if (locked) {
            ++out.lockedTries;
            return true;
        }
        // The autoplayer plays on by itself, Level games through the screens after each end.
        const long until = out.frames + minutes * kFramesPerMinute;
        while (out.frames < until) Steps(1);
        if (!LeaveToHome()) return Fail(why, std::string("could not leave ") + ToString(mode) + " for home");
        return true;
    }

    bool Fail(std::string& why, const std::string& reason) {
        why = reason;
        HarvestLog();
        return false;
    }

    void Steps(long n) {
        for (long i = 0; i < n; ++i) {
            m_World->Step(kStep);
            CountResults();
            if (++m_Out->frames % kFramesPerMinute == 0) {
                m_Out->rssKb.push_back(ResidentKb());
                HarvestLog();
            }
        }
    }
    template <typename Pred> bool StepUntil(Pred done, long maxFrames, bool letWorkersRun = false) {
        for (long i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Steps(1);
            if (letWorkersRun) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Keeps the counts of the captured lines and starts a fresh capture, so an hour of lines is
    // not what the memory samples measure.
    void HarvestLog() {
        for (const Log::Line& line : Log::Captured()) {
            if (!line.isError) {
                ++m_Out->infoLines;
                continue;
            }
            ++m_Out->errorLines;
            if (m_Out->firstErrors.size() < 5) m_Out->firstErrors.push_back(line.text);
        }
        Log::StartCapture();
    }

    // Counts what each new board shows: cleared stages and errors; and each Level game started.
    void WatchBoard() {
        m_CountResults = false;
        m_ResultShown = false;
        GridManager* grid = m_World->FindFirst<GridManager>();
        if (!grid || m_World->activeSceneName() != GlobalVariable::g_Game_Scene) return;
        Figures* out = m_Out;
        if (grid->fb_Finish) grid->fb_Finish->onPlay.Add([out] { ++out->stagesCleared; });
        if (grid->fb_Error) grid->fb_Error->onPlay.Add([out] { ++out->boardErrors; });
        if (GlobalVariable::g_CurMode == GameMode::Level) {
            int level = GlobalVariable::g_CurrentLevel;
            if (m_LevelsSeen.insert(level).second) ++out->levelsVisited;
            out->highestLevel = std::max<long>(out->highestLevel, level);
            m_CountResults = true;
        }
    }

    // A Level game's result screen coming up ends one game.
    void CountResults() {
        if (!m_CountResults || !UIManager::Exists()) return;
        UIIdentify* panel = UIManager::Instance()->FindPanel(UIID::PlayResult);
        bool shown = panel && panel->IsShown();
        if (shown && !m_ResultShown) ++m_Out->levelGames;
        m_ResultShown = shown;
    }

    bool Press(const std::string& name) {
        Button* button = FindButton(*m_World, name);
        if (!button || !button->interactable) return false;
        button->OnPointerClick();  // as a finger lifted on it
        return true;
    }

    // A game still running is left as a player leaves it: pause, give up, yes.
    bool GiveUp() {
        for (const char* button : {"PauseButton", "Giveup", "Yes"}) {
            if (!Press(button)) return false;
            Steps(1);
        }
        return true;
    }

    bool InGame() const {
        return m_World->activeSceneName() == GlobalVariable::g_Game_Scene && m_World->FindFirst<GridManager>();
    }
    // A game being played, no screen over it: the moment a player can pause and give up.
    bool Playing() const { return InGame() && GlobalVariable::g_CurrentUI == UIID::GamePlay; }

    // On the home carousel: the arrow turns the card round to `mode`, then PLAY is pressed. A locked
    // mode only shows its warning (`locked`); an open one starts its game.
    bool StartFromHome(GameMode mode, bool& locked) {
        Steps(kFramesPerSecond / 2);  // a moment on the home screen
        UI_Scroller* carousel = m_World->FindFirst<UI_Scroller>();
        if (!carousel) return false;
        auto still = [carousel] { return carousel->canSwipe; };
        for (size_t turns = 0; carousel->CurMode != mode; ++turns) {
            if (turns > carousel->lst_Items.size() || !carousel->btn_Right) return false;
            carousel->btn_Right->OnPointerClick();  // as a finger lifted on it
            if (!StepUntil(still, 3 * kFramesPerSecond)) return false;
        }
        Steps(kFramesPerSecond / 4);
        locked = carousel->CurrentModeIsLocked();
        if (!carousel->btn_Play) return false;
        carousel->btn_Play->OnPointerClick();
        if (locked) {
            Steps(3 * kFramesPerSecond);  // the warning comes and goes
            return m_World->activeSceneName() == GlobalVariable::g_Scene_Home;
        }
        return StepUntil([this] { return InGame(); }, 5 * kFramesPerSecond);
    }

    // A Level game may be over with its screens still showing: the autoplayer goes on through them
    // into the next game, and that one is given up.
    bool LeaveToHome() {
        CountPlayer();
        if (!StepUntil([this] { return Playing(); }, 90 * kFramesPerSecond)) return false;
        if (!GiveUp()) return false;
        return StepUntil([this] { return m_World->activeSceneName() == GlobalVariable::g_Scene_Home; },
                         5 * kFramesPerSecond);
    }

    void CountPlayer() {
        if (auto* player = m_World->FindFirst<Autoplayer>()) {
            m_Out->slips += player->mistakesMade;
            m_Out->touches += player->touchesMade;
        }
    }

    int m_Minutes;
    int m_WarmMinutes;
    bool m_Draw;
    World* m_World = nullptr;
    Figures* m_Out = nullptr;
    std::set<int> m_LevelsSeen;
    bool m_CountResults = false;  // a Level game is being played: its result screens are counted
    bool m_ResultShown = false;
};

struct SoakFolder {
    fs::path root = fs::temp_directory_path() / ("quillo-soak-" + std::to_string(::getpid()));
    SoakFolder() {
        fs::remove_all(root);
        fs::create_directories(root / "data");
        AppPaths::SetPersistentDataPath((root / "data").string());
        AppPaths::SetInstallDataPath(QUILLO_BUILD_DATA);  // the template made by the build
    }
    ~SoakFolder() {
        Analytics::WaitForChecks();
        AppPaths::Reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Growth from the start of the second simulated minute of the measured part (boot and first-use
// caches settled) to the end.
long Baseline(const SoakRun::Figures& f) { return f.rssKb[std::min(f.measuredFrom, f.rssKb.size()) - 1]; }
long Growth(const SoakRun::Figures& f) { return f.rssKb.empty() ? 0 : f.rssKb.back() - Baseline(f); }
long Peak(const SoakRun::Figures& f) { return f.rssKb.empty() ? 0 : *std::max_element(f.rssKb.begin(), f.rssKb.end()); }

void Report(benchmark::State& state, const std::string& prefix, const SoakRun::Figures& f) {
    state.counters[prefix + "frames"] = static_cast<double>(f.frames);
    state.counters[prefix + "stages_cleared"] = static_cast<double>(f.stagesCleared);
    state.counters[prefix + "board_errors"] = static_cast<double>(f.boardErrors);
    state.counters[prefix + "autoplay_slips"] = static_cast<double>(f.slips);
    state.counters[prefix + "touches"] = static_cast<double>(f.touches);
    state.counters[prefix + "level_games"] = static_cast<double>(f.levelGames);
    state.counters[prefix + "levels_started"] = static_cast<double>(f.levelsVisited);
    state.counters[prefix + "highest_level"] = static_cast<double>(f.highestLevel);
    state.counters[prefix + "locked_modes_left_out"] = static_cast<double>(f.lockedTries);
    state.counters[prefix + "error_lines"] = static_cast<double>(f.errorLines);
    state.counters[prefix + "info_lines"] = static_cast<double>(f.infoLines);
    if (!f.rssKb.empty()) {
        state.counters[prefix + "rss_min2_kb"] = static_cast<double>(Baseline(f));
        state.counters[prefix + "rss_end_kb"] = static_cast<double>(f.rssKb.back());
        state.counters[prefix + "rss_growth_kb"] = static_cast<double>(Growth(f));
        state.counters[prefix + "rss_peak_kb"] = static_cast<double>(Peak(f));
    }
    // Also on the console: a failed run shows no counters in the table.
    std::fprintf(stderr,
                 "%sframes %ld, stages cleared %ld, board errors %ld, autoplay slips %ld, touches %ld, level games %ld, "
                 "levels started %ld (highest %ld), locked modes left out %ld, error lines %ld, info lines %ld\n",
                 prefix.c_str(), f.frames, f.stagesCleared, f.boardErrors, f.slips, f.touches, f.levelGames,
                 f.levelsVisited, f.highestLevel, f.lockedTries, f.errorLines, f.infoLines);
    std::fprintf(stderr, "%sRSS per simulated minute (kB; measured from sample %zu):", prefix.c_str(), f.measuredFrom);
    for (long kb : f.rssKb) std::fprintf(stderr, " %ld", kb);
    std::fprintf(stderr, "\n");
    for (const std::string& text : f.firstErrors) std::fprintf(stderr, "%serror line: %s\n", prefix.c_str(), text.c_str());
}

void BM_SoakAutoplay(benchmark::State& state) {
    const int logicMinutes = MinutesFromEnv("QUILLO_SOAK_MINUTES", 15);
    const int drawMinutes = MinutesFromEnv("QUILLO_SOAK_DRAW_MINUTES", 2);
    const int drawWarmMinutes = MinutesFromEnv("QUILLO_SOAK_DRAW_WARM_MINUTES", 2);
    if (!fs::exists(fs::path(QUILLO_BUILD_DATA) / "GameData")) {
        g_Failed = true;
        state.SkipWithError("no template in the build's data folder (build the game_data target)");
        return;
    }
    for (auto _ : state) {
        Log::SetQuiet(true);
        Log::StartCapture();
        SoakFolder folder;
        GlobalVariable::Reset();
        Random::Seed(20240611);

        SoakRun::Figures logic, drawn;
        std::string why;
        bool ok = SoakRun(logicMinutes, 0, false).Run(logic, why);
        if (ok) ok = SoakRun(drawMinutes, drawWarmMinutes, true).Run(drawn, why);
        Log::StopCapture();
        Log::SetQuiet(false);

        Report(state, "", logic);
        Report(state, "draw_", drawn);
        std::string failure;
        if (!ok) failure = why;
        else if (logic.errorLines + drawn.errorLines > 0)
            failure = std::to_string(logic.errorLines + drawn.errorLines) + " error lines logged";
        else if (Growth(logic) > kMaxGrowthKb || Growth(drawn) > kMaxGrowthKb)
            failure = "memory grew by " + std::to_string(Growth(logic)) + " kB (logic) and " +
                      std::to_string(Growth(drawn)) + " kB (drawn), more than " + std::to_string(kMaxGrowthKb) +
                      " kB";
        else if (Peak(drawn) > kDrawnBudgetKb)
            failure = "the drawn round used " + std::to_string(Peak(drawn)) + " kB, more than its budget of " +
                      std::to_string(kDrawnBudgetKb) + " kB";
        else if (logic.stagesCleared == 0 || logic.levelsVisited < 2 || logic.levelGames == 0)
            failure = "the autoplayer did not get anywhere";
        if (!failure.empty()) {
            g_Failed = true;
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["max_growth_kb"] = kMaxGrowthKb;
    state.counters["drawn_budget_kb"] = kDrawnBudgetKb;
}
BENCHMARK(BM_SoakAutoplay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// Our own main, so a failed soak also fails the program.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_Failed ? 1 : 0;
}
