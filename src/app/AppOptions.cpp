#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <SDL2/SDL_keyboard.h>

#include <charconv>
#include <memory>
#include <ostream>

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

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t sep = text.find_first_of("xX*");
    if (sep == std::string::npos || sep == 0 || sep + 1 >= text.size()) return false;
    auto number = [](const std::string& part, int& value) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        return ec == std::errc() && end == part.data() + part.size() && value >= 1 && value <= 16384;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, sep), w) || !number(text.substr(sep + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool ParseKeyPress(const std::string& text, AppOptions::KeyPress& press) {
    size_t sep = text.find(':');
    if (sep == std::string::npos || sep == 0 || sep + 1 >= text.size()) return false;
    long frame = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + sep, frame);
    if (ec != std::errc() || end != text.data() + sep || frame < 1) return false;
    SDL_Keycode key = SDL_GetKeyFromName(text.substr(sep + 1).c_str());
    if (key == SDLK_UNKNOWN) return false;
    press = {frame, static_cast<int>(key)};
    return true;
}

const char* const* StartScreenNames() {
    static const char* const names[] = {"Shop", "Daily", "Gacha", "Setting", "Level", nullptr};
    return names;
}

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

void AddAppOptions(CLI::App& app, AppOptions& options) {
    app.add_flag("--headless", options.headless, "Run offscreen with no window or sound device, in fixed 1/60 s steps");
    app.add_option("--frames", options.frames,
                   "Frames to run, then quit (default: until the window closes; headless: " +
                       std::to_string(AppOptions::HEADLESS_DEFAULT_FRAMES) + ")")
        ->check(CLI::NonNegativeNumber);
    app.add_option_function<uint32_t>("--seed", [&options](const uint32_t& s) { options.seed = s; },
                                      "Seed of the game's random numbers, for a repeatable run");
    app.add_option("--data-dir", options.dataDir, "Folder for saves, preferences and analytics");
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.windowWidth, options.windowHeight))
                   throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 540x960");
           },
           "Window size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");
    app.add_flag("--showcase", options.showcase, "Open the engine showcase scene instead of the game");
    app.add_option("--screenshot", options.screenshot, "After the last frame, save a PNG of the view")
        ->type_name("FILE.png");
    app.add_flag("--autoplay", options.autoplay, "The game plays itself, like a quick human player: every board, and between games the shop, the wheel and the calendar");
    app.add_option("--mode", options.mode, "Start a game in this mode after the boot: Freeplay, Challenge, Memory or Level")
        ->check([](const std::string& text) {
            return TryParse<GameMode>(text) ? std::string() : "unknown mode " + text + " (Freeplay, Challenge, Memory, Level)";
        });
    app.add_option_function<int>(
           "--level",
           [&options](const int& level) {
               const int levels = CatalogueLevels();
               if (level < 1 || (levels > 0 && level > levels))
                   throw CLI::ValidationError(levels > 0 ? "--level must be between 1 and " + std::to_string(levels)
                                                         : std::string("--level must be 1 or more"));
               options.level = level;
           },
           "Level to play in Level mode (stored as the level to play next); alone it starts that Level game")
        ->type_name("INT");
    app.add_option_function<std::vector<std::string>>(
           "--press",
           [&options](const std::vector<std::string>& texts) {
               for (const std::string& text : texts) {
                   AppOptions::KeyPress press;
                   if (!ParseKeyPress(text, press))
                       throw CLI::ValidationError("--press", "expected FRAME:KEY, e.g. 90:Right, got " + text);
                   options.presses.push_back(press);
               }
           },
           "Press a key on a frame, FRAME:KEY (Left, Right, Return, Space, Escape...); may be repeated")
        ->type_name("FRAME:KEY");
    app.add_option("--screen", options.screen, "Open this screen of the home screen after the start-up: Shop, Daily, Gacha, Setting or Level")
        ->check([](const std::string& text) {
            return IsStartScreen(text) ? std::string() : "unknown screen " + text + " (Shop, Daily, Gacha, Setting, Level)";
        });
    app.add_flag("--verbose", options.verbose,
                 "Show every log line on the console (the log file in the data folder always has them)");
    app.add_flag("--vsync", options.vsync,
                 "Draw through the graphics card, in step with the display (default: drawn by the game itself, no GPU needed)");
}

WindowOptions WindowFor(const AppOptions& options) {
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (options.vsync) window.drawing = WindowDrawing::Renderer;
    return window;
}

void ApplyPlayOptions(World& world, const AppOptions& options) {
    auto mode = TryParse<GameMode>(options.mode);
    // A level alone means a Level game; with a mode too, the mode is played and the level waits.
    if (!mode && options.level > 0) mode = GameMode::Level;
    if (mode) {
        GlobalVariable::g_CurMode = *mode;
        world.Service<BootDestination>().openGame = true;
    }
    if (options.level > 0) Preferences::SetInt(ToString(SaveKey::CurLevel), options.level);
    if (!options.screen.empty()) world.Service<StartScreenRequest>().screen = TryParse<UIID>(options.screen).value_or(UIID::None);
    if (options.autoplay) {
        Autoplayer::PlayEveryBoard(world);
        HomeAutoplayer::RunEveryHome(world);  // and between games, the errands at home
    }
    if (!options.presses.empty()) {
        auto frame = std::make_shared<long>(0);
        world.AddPhaseHook(FramePhase::Input, [&world, presses = options.presses, frame](float) {
            ++*frame;
            for (const AppOptions::KeyPress& press : presses)
                if (press.frame == *frame) world.keysDown.push_back(press.key);
        });
    }
}

int ParseAppOptions(int argc, const char* const* argv, AppOptions& options, std::ostream& out, std::ostream& err) {
    CLI::App app{"Quillo: pop the lit bubbles.", "quillo"};
    AddAppOptions(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << e.what() << "\n" << "Run with --help for the options.\n";
        return 2;
    }
    return -1;
}

std::string FirstSceneName(const AppOptions& options) {
    return options.showcase ? SHOWCASE_SCENE : QuilloScenes::BOOT_SCENE;
}
