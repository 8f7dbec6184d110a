// Screen gallery: every screen of the game saved as a PNG from a repeatable run (fixed seed, fixed
// clock, fresh save folders under the same names, a fixed number of frames after each screen
// opens), so two builds can be compared pixel by pixel.
//
//     ./build/screen_gallery OUT_DIR [SAVE_ROOT]     writes OUT_DIR/<screen>.png
//     ./build/screen_gallery --compare DIR_A DIR_B    the largest difference of each pair
//
// The save folders, one per screen, go in a fresh temporary folder of each run (removed at the
// end), so two runs at once never share one; the run works from inside it and names them by a
// relative path, which the damaged-save screen shows, so every run shows the same path. SAVE_ROOT
// keeps them in a folder of one's own instead (the damaged-save screen then shows that path).
//
// The compare fails (exit 1) when either folder holds no screen, or the two hold different sets
// of screens: nothing compared is not "no difference".
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/BackdropArt.h"
#include "boot/GameStart.h"
#include "core/Enums.h"
#include "core/GlobalVariable.h"
#include "engine/Analytics.h"
#include "engine/AppPaths.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Screenshot.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"
#include "gameplay/Autoplayer.h"
#include "gameplay/GameManager.h"
#include "progression/PlayResultManager.h"
#include "progression/UI_UnlockReward.h"
#include "scenes/GameScenes.h"
#include "scenes/QuilloScenes.h"
#include "ui/UIIdentify.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kStep = 1.0f / 60;

Button* FindButton(World& world, const std::string& name) {
    for (Button* b : world.FindAll<Button>(false))
        if (b->gameObject()->name == name && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// One screen: how to reach it from a fresh save, and how long to let it settle.
struct Shot {
    std::string name;
    std::function<void(World&)> before;              // before the boot (play options)
    std::function<bool(World&)> reached;              // the screen is open
    std::function<void(World&)> then;                 // once reached (press a button)
    int settleFrames = 90;
    std::function<void(const fs::path&)> prepareSave;  // a save folder to start from
};

bool AtHome(World& w) { return w.activeSceneName() == GlobalVariable::g_Scene_Home; }
bool InGame(World& w) { return w.activeSceneName() == GlobalVariable::g_Game_Scene; }
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
bool ScreenShown(World& w, UIID id) {
    for (UIIdentify* screen : w.FindAll<UIIdentify>(false))
        if (screen->id == id && screen->IsShown()) return true;
    return false;
}

// The result screen of a lost Level game.
bool LossShown(World& w) {
    auto* result = w.FindFirst<PlayResultManager>(false);
    return InGame(w) && result && ScreenShown(w, UIID::PlayResult) && Shown(result->obj_Lose);
}

// The board stops playing itself once the screen to show is up, so nothing is pressed on it.
void StopAutoplay(World& w) {
    for (Autoplayer* player : w.FindAll<Autoplayer>(false)) player->SetEnabled(false);
}

void StartGame(World& w, GameMode mode, bool autoplay) {
    GlobalVariable::g_CurMode = mode;
    w.Service<BootDestination>().openGame = true;
    if (autoplay) Autoplayer::PlayEveryBoard(w);
}

// A screen of the home screen, opened as the --screen option opens it.
Shot HomeScreen(const std::string& name, UIID screen) {
    return {name, [screen](World& w) { w.Service<StartScreenRequest>().screen = screen; }, AtHome, nullptr, 90, nullptr};
}

// Reached once the scene has run this many frames since it was first seen.
std::function<bool(World&)> After(std::function<bool(World&)> scene, int frames) {
    auto seen = std::make_shared<long>(-1);
    return [scene, frames, seen](World& w) {
        if (!scene(w)) return false;
        if (*seen < 0) *seen = w.frameCount;
        return w.frameCount - *seen >= frames;
    };
}

void PressBack(World& w) { w.FeedKey(SDLK_ESCAPE); }

bool Take(const Shot& shot, const fs::path& outDir, const fs::path& saveRoot) {
    const fs::path data = saveRoot / shot.name;
    fs::remove_all(data);
    fs::create_directories(data);
    if (shot.prepareSave) shot.prepareSave(data);
    AppPaths::SetPersistentDataPath(data.string());
    LocalClock::SetOverride(*LocalClock::MakeLocal(2026, 3, 15, 10));
    Random::Seed(20260315);
    bool ok = false;
    {
        World world;
        HeadlessPlatform platform(kWidth, kHeight, kStep);
        world.screenSize = platform.WindowSize();
        RegisterGameScenes(world);
        if (shot.before) shot.before(world);
        world.LoadScene(QuilloScenes::BOOT_SCENE);
        world.Service<WorldRenderer>().Attach(&platform.painter());
        // The boot waits on a worker thread; the count of frames before the screen opens does not
        // matter, only the frames after it.
        for (int i = 0; i < 60 * 60 && !shot.reached(world); ++i) {
            world.Step(kStep);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (shot.reached(world)) {
            if (shot.then) shot.then(world);
            for (int i = 0; i < shot.settleFrames; ++i) world.Step(kStep);
            ok = Screenshot::Capture(world, kWidth, kHeight, (outDir / (shot.name + ".png")).string());
        } else {
            std::fprintf(stderr, "%s: the screen never opened\n", shot.name.c_str());
        }
        world.Service<WorldRenderer>().Attach(nullptr);
    }
    Analytics::WaitForChecks();
    return ok;
}

std::vector<Shot> Shots() {
    std::vector<Shot> shots;
    shots.push_back({"splash", nullptr, [](World& w) { return w.frameCount >= 2; }, nullptr, 0, nullptr});
    shots.push_back({"home", nullptr, AtHome, nullptr, 90, nullptr});
    shots.push_back({"levels", nullptr, AtHome,
                     [](World& w) {
                         if (Button* b = FindButton(w, "OpenLevels")) b->onClick.Invoke();
                     },
                     60, nullptr});
    for (GameMode mode : {GameMode::Freeplay, GameMode::Challenge, GameMode::Memory, GameMode::Level}) {
        shots.push_back({std::string("game-") + ToString(mode),
                         [mode](World& w) {
                             GlobalVariable::g_CurMode = mode;
                             w.Service<BootDestination>().openGame = true;
                             Autoplayer::PlayEveryBoard(w);
                         },
                         InGame, nullptr, 600, nullptr});
    }
    shots.push_back({"damaged-save", nullptr,
                     [](World& w) { return w.frameCount >= 60; }, nullptr, 30,
                     [](const fs::path& data) { Files::WriteAll(data / "GameData_User", std::string(4096, '\x5a')); }});
    shots.push_back(HomeScreen("shop", UIID::Shop));
    shots.push_back(HomeScreen("daily", UIID::Daily));
    shots.push_back(HomeScreen("wheel", UIID::Gacha));
    shots.push_back(HomeScreen("settings", UIID::Setting));
    // The back key on the home screen asks before quitting.
    shots.push_back({"quit-confirm", nullptr, After(AtHome, 60), PressBack, 60, nullptr});
    // The back key in a game pauses it (after the start countdown).
    shots.push_back({"pause", [](World& w) { StartGame(w, GameMode::Freeplay, false); }, After(InGame, 360),
                     PressBack, 60, nullptr});
    // Level 1 played to a win: the skin-fragment popup, then the result; and let run out to a loss.
    shots.push_back({"fragment-popup", [](World& w) { StartGame(w, GameMode::Level, true); },
                     [](World& w) { return InGame(w) && ScreenShown(w, UIID::UnlockReward); }, StopAutoplay,
                     120, nullptr});
    // The result after a win, once the popup's continue is pressed (the autoplayer would go on to
    // the next level).
    shots.push_back({"result-won", [](World& w) { StartGame(w, GameMode::Level, true); },
                     [](World& w) { return InGame(w) && ScreenShown(w, UIID::UnlockReward); },
                     [](World& w) {
                         StopAutoplay(w);
                         if (auto* popup = w.FindFirst<UI_UnlockReward>(false); popup && popup->btn_Claim)
                             popup->btn_Claim->onClick.Invoke();
                     },
                     120, nullptr});
    shots.push_back({"result-lost", [](World& w) { StartGame(w, GameMode::Level, false); }, LossShown,
                     nullptr, 90, nullptr});
    return shots;
}

// The four theme backdrops as painted (a player sees one at a time, the one equipped).
bool SaveThemes(const fs::path& outDir) {
    bool ok = true;
    for (int i = 0; i < BackdropArt::THEME_COUNT; ++i) {
        SpritePtr theme = BackdropArt::Theme(i, kWidth, kHeight);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned*>(theme->pixels.data()), theme->width,
                                                            theme->height, 32, theme->width * 4, SDL_PIXELFORMAT_RGBA8888);
        const std::string name = "theme-" + std::to_string(i + 1);
        bool saved = s && IMG_SavePNG(s, (outDir / (name + ".png")).string().c_str()) == 0;
        SDL_FreeSurface(s);
        std::printf("%-16s %s\n", name.c_str(), saved ? "saved" : "FAILED");
        ok = ok && saved;
    }
    return ok;
}

// The largest per-channel difference of two PNGs, and how many pixels differ at all.
int Compare(const fs::path& a, const fs::path& b, long& differing) {
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    int worst = -1;
    differing = 0;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
        worst = 0;
        for (int y = 0; y < ca->h; ++y) {
            auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ca->pixels) + y * ca->pitch);
            auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cb->pixels) + y * cb->pitch);
            for (int x = 0; x < ca->w; ++x) {
                int most = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>(ra[x] >> shift & 0xFF) - static_cast<int>(rb[x] >> shift & 0xFF)));
                if (most) ++differing;
                worst = std::max(worst, most);
            }
        }
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return worst;
}

// The names of the screens saved in a folder, sorted; none for a missing folder.
std::set<std::string> ScreensIn(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".png") names.insert(it->path().filename().string());
    return names;
}

int CompareDirs(const fs::path& a, const fs::path& b) {
    const std::set<std::string> inA = ScreensIn(a), inB = ScreensIn(b);
    if (inA.empty() || inB.empty()) {
        std::printf("no screens in %s: nothing compared\n", (inA.empty() ? a : b).string().c_str());
        return 1;
    }
    int largest = 0;
    bool failed = false;
    for (const std::string& name : inA) {
        if (!inB.count(name)) {
            std::printf("%-22s only in %s\n", name.c_str(), a.string().c_str());
            failed = true;
            continue;
        }
        long differing = 0;
        const int worst = Compare(a / name, b / name, differing);
        if (worst < 0) {
            std::printf("%-22s unreadable, or of another size\n", name.c_str());
            failed = true;
            continue;
        }
        largest = std::max(largest, worst);
        std::printf("%-22s largest difference %3d, pixels differing %ld\n", name.c_str(), worst, differing);
    }
    for (const std::string& name : inB)
        if (!inA.count(name)) {
            std::printf("%-22s only in %s\n", name.c_str(), b.string().c_str());
            failed = true;
        }
    std::printf("largest difference of all: %d%s\n", largest, failed ? " (the sets of screens differ: FAILED)" : "");
    return failed ? 1 : 0;
}

// A fresh folder of this run's own under the system's temporary folder.
fs::path FreshTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillo-gallery-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool compare = argc >= 2 && std::string(argv[1]) == "--compare";
    if (compare && argc == 4) return CompareDirs(argv[2], argv[3]);
    if (argc < 2 || compare) {
        std::fprintf(stderr, "usage: %s OUT_DIR [SAVE_ROOT] | --compare DIR_A DIR_B\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    fs::create_directories(out);
    fs::path saveRoot = argc >= 3 ? fs::absolute(argv[2]) : fs::path();
    fs::path temporary;
    if (saveRoot.empty()) {
        temporary = FreshTemporaryFolder();
        if (temporary.empty()) {
            std::perror("a temporary folder for the saves");
            return 1;
        }
        fs::current_path(temporary);
        saveRoot = "saves";
    }
    Log::SetQuiet(true);
    int failed = 0;
    for (const Shot& shot : Shots()) {
        bool ok = Take(shot, out, saveRoot);
        std::printf("%-16s %s\n", shot.name.c_str(), ok ? "saved" : "FAILED");
        failed += ok ? 0 : 1;
    }
    if (!SaveThemes(out)) ++failed;
    if (!temporary.empty()) {
        fs::current_path(temporary.parent_path());
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
    }
    return failed ? 1 : 0;
}
