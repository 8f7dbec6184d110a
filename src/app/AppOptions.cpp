/*
 * Turns the command line into an AppOptions, then applies that to the window and the world.
 * AddAppOptions registers callbacks that convert and store a value or check its text, and each
 * answers with an empty string for success or with the error message. ParseAppOptions runs them
 * and tells the caller whether to go on or exit. After that, WindowFor and FirstSceneName only
 * read the options, while ApplyPlayOptions writes them into globals, preferences, world services
 * and an input hook.
 */
#include "app/AppOptions.h"

#include <SDL2/SDL_keyboard.h>

#include <charconv>
#include <limits>
#include <memory>
#include <ostream>

#include "app/CommandLine.h"
#include "boot/GameStart.h"
#include "core/Enums.h"
#include "core/GlobalVariable.h"
#include "engine/AssetLookup.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "economy/HomeAutoplayer.h"
#include "gameplay/Autoplayer.h"
#include "progression/LevelDesignData.h"
#include "scenes/QuilloScenes.h"
#include "scenes/ShowcaseScene.h"
#include "ui/UIManager.h"

// Cuts at the first x, X or *, so "800x600x2" fails because "600x2" is not a whole number. The
// outputs are written only after both halves pass, which leaves the earlier size untouched on a
// refusal.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t sep = text.find_first_of("xX*");
    if (sep == std::string::npos || sep == 0 || sep + 1 >= text.size()) return false;
    auto number = [](const std::string& part, int& value) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use, so the end check is what refuses
        // "960px". An overflowing number is caught by ec.
        return ec == std::errc() && end == part.data() + part.size() && value >= 1 && value <= 16384;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, sep), w) || !number(text.substr(sep + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

// Splits at the first colon: "90:Right" gives frame 90 and SDL's key code for Right. press is
// assigned only when both parts are valid.
bool ParseKeyPress(const std::string& text, AppOptions::KeyPress& press) {
    size_t sep = text.find(':');
    if (sep == std::string::npos || sep == 0 || sep + 1 >= text.size()) return false;
    long frame = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + sep, frame);
    // Frames count from 1, because the hook in ApplyPlayOptions raises its counter before
    // comparing; a press on frame 0 would never come.
    if (ec != std::errc() || end != text.data() + sep || frame < 1) return false;
    SDL_Keycode key = SDL_GetKeyFromName(text.substr(sep + 1).c_str());
    if (key == SDLK_UNKNOWN) return false;
    press = {frame, static_cast<int>(key)};
    return true;
}

// The list ends with nullptr, which is how IsStartScreen knows where to stop. A name added here
// must also parse as a UIID, or ApplyPlayOptions asks for UIID::None.
const char* const* StartScreenNames() {
    static const char* const names[] = {"Shop", "Daily", "Gacha", "Setting", "Level", nullptr};
    return names;
}

// Returns 0 when the file is not found or does not load, which the --level check takes as "upper
// limit unknown".
int CatalogueLevels() {
    const auto file = AssetLookup::Find("levels.json");
    const auto levels = file ? LevelDesignData::Load(*file) : std::nullopt;
    return levels ? static_cast<int>(levels->size()) : 0;
}

namespace {
bool IsStartScreen(const std::string& text) {
    for (const char* const* name = StartScreenNames(); *name; ++name)
        if (text == *name) return true;
    return false;
}
}  // namespace

// The callbacks hold references to options, so it must outlive any parse made with this line.
void AddAppOptions(CommandLine& line, AppOptions& options) {
    line.AddFlag("--headless", options.headless, "Run offscreen with no window or sound device, in fixed 1/60 s steps");
    line.AddOption(
        "--frames", "INT:NONNEGATIVE",
        "Frames to run, then quit (default: until the window closes; headless: " +
            std::to_string(AppOptions::HEADLESS_DEFAULT_FRAMES) + ")",
        [&options](const std::string& text) {
            const auto frames = CommandLine::WholeNumber(text, 0, std::numeric_limits<long>::max());
            if (!frames) return CommandLine::CouldNotConvert("--frames", text);
            options.frames = static_cast<long>(*frames);
            return std::string();
        },
        [](const std::string& text) {
            // Matches only whole numbers below zero, to give them a message of their own. Text
            // that is no number passes here and is left to the converting callback.
            const auto frames = CommandLine::WholeNumber(text, std::numeric_limits<long long>::min(), -1);
            return frames ? CommandLine::Refused("--frames", "Value " + text + " must be 0 or more") : std::string();
        });
    line.AddOption("--seed", "UINT", "Seed of the game's random numbers, for a repeatable run", [&options](const std::string& text) {
        // The upper bound keeps the cast below from wrapping: 4294967296 is refused instead of
        // becoming seed 0.
        const auto seed = CommandLine::WholeNumber(text, 0, std::numeric_limits<uint32_t>::max());
        if (!seed) return CommandLine::CouldNotConvert("--seed", text);
        options.seed = static_cast<uint32_t>(*seed);
        return std::string();
    });
    line.AddOption("--data-dir", "TEXT", "Folder for saves, preferences and analytics", [&options](const std::string& text) {
        options.dataDir = text;
        return std::string();
    });
    line.AddOption("--window", "WxH", "Window size in pixels, WIDTHxHEIGHT (default 540x960)", [&options](const std::string& text) {
        return ParseWindowSize(text, options.windowWidth, options.windowHeight)
                   ? std::string()
                   : CommandLine::Refused("--window", "expected WIDTHxHEIGHT, e.g. 540x960");
    });
    line.AddFlag("--showcase", options.showcase, "Open the engine showcase scene instead of the game");
    line.AddOption("--screenshot", "FILE.png", "After the last frame, save a PNG of the view", [&options](const std::string& text) {
        options.screenshot = text;
        return std::string();
    });
    line.AddFlag("--autoplay", options.autoplay, "The game plays itself, like a quick human player: every board, and between games the shop, the wheel and the calendar");
    line.AddOption(
        "--mode", "TEXT", "Start a game in this mode after the boot: Freeplay, Challenge, Memory or Level",
        [&options](const std::string& text) {
            options.mode = text;
            return std::string();
        },
        [](const std::string& text) {
            // Only checks the name; the option stays text and ApplyPlayOptions parses it again.
            return TryParse<GameMode>(text)
                       ? std::string()
                       : CommandLine::Refused("--mode", "unknown mode " + text + " (Freeplay, Challenge, Memory, Level)");
        });
    line.AddOption("--level", "INT", "Level to play in Level mode (stored as the level to play next); alone it starts that Level game",
                   [&options](const std::string& text) {
                       // The whole int range is let through here so that 0 or -3 gets the range
                       // message below, not a failed conversion.
                       const auto level = CommandLine::WholeNumber(text, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max());
                       if (!level) return CommandLine::CouldNotConvert("--level", text);
                       const int levels = CatalogueLevels();
                       // With 50 levels in the catalogue, 51 is refused; with a count of 0, only
                       // the lower bound holds. Keeping levels at 1 or more matters later, since
                       // ApplyPlayOptions acts on a level only when it is above 0.
                       if (*level < 1 || (levels > 0 && *level > levels))
                           return levels > 0 ? "--level must be between 1 and " + std::to_string(levels)
                                             : std::string("--level must be 1 or more");
                       options.level = static_cast<int>(*level);
                       return std::string();
                   });
    line.AddList("--press", "FRAME:KEY", "Press a key on a frame, FRAME:KEY (Left, Right, Return, Space, Escape...); may be repeated",
                 [&options](const std::string& text) {
                     AppOptions::KeyPress press;
                     if (!ParseKeyPress(text, press))
                         return CommandLine::Refused("--press", "expected FRAME:KEY, e.g. 90:Right, got " + text);
                     // Appended, not replaced, so repeated options add up and several keys may
                     // share a frame.
                     options.presses.push_back(press);
                     return std::string();
                 });
    line.AddOption(
        "--screen", "TEXT", "Open this screen of the home screen after the start-up: Shop, Daily, Gacha, Setting or Level",
        [&options](const std::string& text) {
            options.screen = text;
            return std::string();
        },
        [](const std::string& text) {
            return IsStartScreen(text)
                       ? std::string()
                       : CommandLine::Refused("--screen", "unknown screen " + text + " (Shop, Daily, Gacha, Setting, Level)");
        });
    line.AddFlag("--verbose", options.verbose,
                 "Show every log line on the console (the log file in the data folder always has them)");
    line.AddFlag("--vsync", options.vsync,
                 "Draw through the graphics card, in step with the display (default: drawn by the game itself, no GPU needed)");
}

WindowOptions WindowFor(const AppOptions& options) {
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (options.vsync) window.drawing = WindowDrawing::Renderer;
    return window;
}

// Options that were not given leave the matching global, preference or service alone. The level
// and the mode are handled separately: "--mode Memory --level 7" opens a Memory game and still
// stores 7 as the current level.
void ApplyPlayOptions(World& world, const AppOptions& options) {
    auto mode = TryParse<GameMode>(options.mode);
    // A level alone means a Level game; with a mode too, the mode is played and the level waits.
    if (!mode && options.level > 0) mode = GameMode::Level;
    if (mode) {
        GlobalVariable::g_CurMode = *mode;
        world.Service<BootDestination>().openGame = true;
    }
    if (options.level > 0) Preferences::SetInt(ToString(SaveKey::CurLevel), options.level);
    // value_or gives an unparsable name the value None, where reading the empty optional directly
    // would throw or be undefined.
    if (!options.screen.empty()) world.Service<StartScreenRequest>().screen = TryParse<UIID>(options.screen).value_or(UIID::None);
    if (options.autoplay) {
        Autoplayer::PlayEveryBoard(world);
        HomeAutoplayer::RunEveryHome(world);  // and between games, the errands at home
    }
    if (!options.presses.empty()) {
        // The hook runs long after this function has returned, so the counter lives on the heap,
        // and copies of the hook share one count.
        auto frame = std::make_shared<long>(0);
        // The presses are captured by value because options may be gone when the hook runs; world
        // is captured by reference, as the hook belongs to it.
        world.AddPhaseHook(FramePhase::Input, [&world, presses = options.presses, frame](float) {
            // Raised first, so the first Input phase counts as frame 1 and "90:Right" goes in on
            // the 90th.
            ++*frame;
            for (const AppOptions::KeyPress& press : presses)
                if (press.frame == *frame) world.keysDown.push_back(press.key);
        });
    }
}

// Returns -1 when the game should start, otherwise the exit code for the process: 0 after printing
// the help, 2 for a refused command line. A caller must test for -1, since 0 also means stop.
int ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::ostream& out, std::ostream& err) {
    CommandLine line{"Quillo: pop the lit bubbles.", "quillo"};
    AddAppOptions(line, options);
    const CommandLine::Result result = line.Parse(argc, argv);
    switch (result.outcome) {
        case CommandLine::Outcome::Run:
            return -1;
        case CommandLine::Outcome::Help:
            out << line.Help();
            return 0;
        // Any outcome other than Run or Help counts as an error, including one added to the enum
        // later.
        default:
            err << result.message << "\n" << "Run with --help for the options.\n";
            return 2;
    }
}

// A chosen mode or screen does not change the first scene: the game still goes through its boot
// scene, and ApplyPlayOptions leaves those wishes in the world's services.
std::string FirstSceneName(const AppOptions& options) {
    return options.showcase ? SHOWCASE_SCENE : QuilloScenes::BOOT_SCENE;
}
