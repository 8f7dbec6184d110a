// `quillo --mode X` / `--level N`: the usual boot (splash, first-start copy of the template), then
// straight into a game instead of the home screen.
#include <chrono>
#include <sstream>
#include <thread>

#include "BootFixture.h"
#include "app/AppOptions.h"
#include "core/GlobalVariable.h"
#include "gameplay/BubbleController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Autoplayer.h"
#include "gameplay/GridManager.h"
#include "engine/Time.h"
#include "progression/UI_Scroller.h"
#include "scenes/GameScenes.h"

namespace {

// GlobalVariable and Preferences are static and outlive a test, so this fixture clears them
// itself, both after a test and between two starts within one.
class DirectStart : public TempInstall {
protected:
    void TearDown() override {
        // Done before the base class cleans up, because the open preferences file lies in the data
        // folder.
        GlobalVariable::Reset();
        Preferences::Close();
        TempInstall::TearDown();
    }

    // A later start of the program on a machine that never ran it: a new world, no save.
    void FreshMachine() {
        // The order matters: the old world goes first, then any analytics check still running on
        // its thread is waited for, and only then are the shared state and the data folder cleared
        // beneath them.
        world.reset();
        Analytics::WaitForChecks();
        GlobalVariable::Reset();
        Preferences::Close();
        fs::remove_all(data);
        fs::create_directories(data);
        // Capture starts before the new world exists, so errors logged while it is built are
        // caught too.
        Log::StartCapture();
        world = std::make_unique<World>();
    }

    // Boots the real game with these arguments; returns the scene that opened after the splash.
    std::string BootWith(std::vector<const char*> args) {
        Preferences::Open((data / "prefs.json").string());
        // The parser expects the layout of main's argv, with the program name in front of the
        // options.
        args.insert(args.begin(), "quillo");
        AppOptions options;
        std::ostringstream out, err;
        // -1 means the arguments were accepted and the program should go on; a refused option
        // gives 2. This is an EXPECT because ASSERT cannot be used in a function that returns a
        // string.
        EXPECT_EQ(ParseAppOptions(static_cast<int>(args.size()), args.data(), options, out, err), -1) << err.str();
        RegisterGameScenes(*world);
        const std::string first = FirstSceneName(options);
        // Applied before the first scene loads, so the chosen mode and level are in place by the
        // time the splash hands over.
        ApplyPlayOptions(*world, options);
        world->LoadScene(first);
        // Runs at most 600 frames, ten seconds of game time, and stops as soon as the scene
        // changes. If the splash never ends, its own name is returned and the caller's comparison
        // fails.
        for (int i = 0; i < 600 && world->activeSceneName() == first; ++i) {
            world->Step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the analytics check answers from a thread
        }
        // One more frame lets the newly opened scene run before a test searches it.
        world->Step(1 / 60.f);
        return world->activeSceneName();
    }

    static std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        for (const auto& line : Log::Captured())
            if (line.isError) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(DirectStart, ModeOrLevelOpensTheGameAfterTheBoot) {
    const struct {
        std::vector<const char*> args;
        GameMode mode;
        int level;  // the level stored as the one to play; 0: none stored
    } cases[] = {
        {{"--mode", "Memory"}, GameMode::Memory, 0},
        {{"--mode", "1"}, GameMode::Challenge, 0},
        {{"--level", "3"}, GameMode::Level, 3},
        {{"--mode", "Freeplay", "--level", "4"}, GameMode::Freeplay, 4},  // the mode is played, the level waits
    };
    // Every case starts without a save or preferences, so the first-start path runs each time and
    // no CurLevel is left over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.args[0]) + " " + c.args[1]);
        FreshMachine();
        // Asserted, because the lookups below make sense only in the game scene.
        ASSERT_EQ(BootWith(c.args), GlobalVariable::g_Game_Scene);
        EXPECT_TRUE(fs::exists(UserDb())) << "the boot provisions the save first";
        auto* game = world->FindFirst<GameManager>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->Mode, c.mode);
        EXPECT_EQ(Preferences::GetInt("CurLevel", 0), c.level);
        // The current level is checked only when a level is being played. For Freeplay with level
        // 4, just the stored preference has to be 4.
        if (c.mode == GameMode::Level) {
            EXPECT_EQ(GlobalVariable::g_CurrentLevel, c.level);
        }

        // A real game: its countdown ends and bubbles light up.
        auto* grid = world->FindFirst<GridManager>();
        ASSERT_NE(grid, nullptr);
        auto anyLit = [grid] {
            for (auto* bubble : grid->bubbleCollection)
                if (bubble->status == BubbleState::FULL) return true;
            return false;
        };
        // Waits at most 600 frames, ten seconds of game time, and ends with the first lit bubble.
        for (int i = 0; i < 10 * 60 && !anyLit(); ++i) world->Step(1 / 60.f);
        EXPECT_TRUE(anyLit()) << "the game never started";
        EXPECT_EQ(ErrorLines(), std::vector<std::string>());
    }
}

TEST_F(DirectStart, WithoutModeOrLevelTheBootOpensHome) {
    EXPECT_EQ(BootWith({"--autoplay"}), GlobalVariable::g_Scene_Home);
    // One more second of frames, so an autoplayer that joins late would be found too.
    for (int i = 0; i < 60; ++i) world->Step(1 / 60.f);
    EXPECT_EQ(world->FindFirst<Autoplayer>(), nullptr) << "the home screen's toy is not played";
    EXPECT_EQ(ErrorLines(), std::vector<std::string>());
}

}  // namespace

namespace {

TEST(PressOption, TakesAFrameAndAKeyName) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Frames count from 1, so 0 is refused. A missing colon, an empty or unknown key and a frame
    // that is no number are refused as well, and none of them leaves an entry in presses.
    for (Case c : {Case{"90:Right", true}, Case{"1:Return", true}, Case{"12:Space", true}, Case{"0:Right", false},
                   Case{"x:Right", false}, Case{"90:", false}, Case{"90:NoSuchKey", false}, Case{"Right", false}}) {
        SCOPED_TRACE(c.text);
        AppOptions options;
        std::ostringstream out, err;
        const char* argv[] = {"quillo", "--press", c.text};
        EXPECT_EQ(ParseAppOptions(3, argv, options, out, err), c.ok ? -1 : 2);
        EXPECT_EQ(options.presses.size(), c.ok ? 1u : 0u);
    }
}

TEST(LevelOption, NamesTheCataloguesRangeWhenOutsideIt) {
    const int levels = CatalogueLevels();
    ASSERT_GT(levels, 1);  // the shipped catalogue
    // The limit is read from the catalogue, so the test follows it when levels are added: with 50
    // levels, 1 and 50 pass, while 51 is refused with "between 1 and 50".
    const std::string range = "--level must be between 1 and " + std::to_string(levels);
    struct Case {
        std::string text;
        bool ok;
    };
    // The value -3 begins like an option, yet it must be read as the level and answered with the
    // range message.
    for (const Case& c : {Case{"1", true}, Case{std::to_string(levels), true}, Case{"0", false}, Case{"-3", false},
                          Case{std::to_string(levels + 1), false}}) {
        SCOPED_TRACE(c.text);
        AppOptions options;
        std::ostringstream out, err;
        const char* argv[] = {"quillo", "--level", c.text.c_str()};
        EXPECT_EQ(ParseAppOptions(3, argv, options, out, err), c.ok ? -1 : 2);
        if (c.ok) {
            EXPECT_EQ(options.level, std::stoi(c.text));
        } else {
            EXPECT_NE(err.str().find(range), std::string::npos) << err.str();
        }
        EXPECT_EQ(err.str().find("179769"), std::string::npos) << err.str();
    }
}

TEST_F(DirectStart, PressedKeysReachTheHomeScreenOnTheirFrames) {
    ASSERT_EQ(BootWith({"--press", "100:Right", "--press", "140:Right"}), GlobalVariable::g_Scene_Home);
    auto* carousel = world->FindFirst<UI_Scroller>();
    ASSERT_NE(carousel, nullptr);
    while (Time::frameCount() < 120) world->Step(1 / 60.f);
    // Frame 120 lies between the two presses, so only the one at 100 may have moved the carousel.
    // By frame 180 the one at 140 must have moved it once more.
    EXPECT_EQ(carousel->curIndex, 1);
    while (Time::frameCount() < 180) world->Step(1 / 60.f);
    EXPECT_EQ(carousel->curIndex, 2);
}

}  // namespace
