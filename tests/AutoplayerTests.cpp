// The autoplayer: on a bare board in every mode, switched on from the command line, and in the
// real game scene with its display over the board.
#include <gtest/gtest.h>

#include <sstream>

#include "GameFixture.h"
#include "GameSceneFixture.h"
#include "app/AppOptions.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "gameplay/Autoplayer.h"
#include "gameplay/UI_Ingame.h"

using namespace quillo_test;

namespace {

TEST(AutoplayInGameScene, AfterALevelItPressesThroughTheScreensAndPlaysOn) {
    // Level 1 runs 20 s; the board still has lit bubbles under the screens when it is over, and
    // none of them may be touched: only the buttons of the screens on top are.
    GameSceneFixture f(GameMode::Level, SkinName::Rabit);
    Autoplayer* player = f.Autoplay();
    int loads = 0;
    f.world.sceneLoaded.Add([&](Scene*) { ++loads; });
    ASSERT_TRUE(f.RunUntil([&] { return f.game->State == State::PAUSE; }, 40));
    ASSERT_GT(player->touchesMade, 0);
    const int touches = player->touchesMade;
    const GameState outcome = GameManager::s_LastGameState;
    const int level = GlobalVariable::g_CurrentLevel;

    // The player goes with its scene: read it while that scene stands.
    int touchesAfter = 0, pressed = 0;
    ASSERT_TRUE(f.RunUntil([&] {
        if (loads > 0) return true;
        touchesAfter = player->touchesMade, pressed = player->buttonsPressed;
        return false;
    }, 15)) << "the player never left the result screen";
    EXPECT_EQ(touchesAfter, touches) << "a touch meant for a button landed on the board";
    // The fragment popup's claim, the result's claim and the way on; a loss has only the replay.
    EXPECT_EQ(pressed, outcome == GameState::Win ? 3 : 1);
    f.Run(0.1f);
    EXPECT_EQ(GlobalVariable::g_CurrentLevel, outcome == GameState::Win ? level + 1 : level);
}

TEST(AutoplayInGameScene, NeverTouchesABubbleUnderTheDisplay) {
    // A panel laid over the middle of the board hides the bubbles under it: every touch the
    // player makes lands on a bubble still in sight, never on the panel.
    GameSceneFixture f(GameMode::Freeplay, SkinName::Rabit);
    GameObject* cover = f.world.activeScene()->CreateObject("Cover");
    cover->transform.isRect = true;
    cover->transform.anchorMin = {0, 0.3f};
    cover->transform.anchorMax = {1, 0.7f};
    cover->transform.sizeDelta = {0, 0};
    auto* shield = cover->AddComponent<Button>();
    int pressed = 0;
    shield->onClick.Add([&] { ++pressed; });
    Autoplayer* player = f.Autoplay();
    f.Run(30);
    EXPECT_GT(player->touchesMade, 0) << "bubbles outside the panel stay playable";
    EXPECT_EQ(pressed, 0);
}

TEST(AutoplayInGameScene, PlaysThroughTheProgramsFrameLoop) {
    // The program's loop feeds the platform's own fingers (here none) every frame; the player's
    // touches must reach the board beside them.
    GameSceneFixture f(GameMode::Freeplay, SkinName::Rabit);
    Autoplayer* player = f.Autoplay();
    int stages = 0;
    f.grid->fb_Finish->onPlay.Add([&] { ++stages; });
    RunGameLoop(f.world, f.platform, 12 * 60);
    EXPECT_GT(player->touchesMade, 0);
    EXPECT_GE(stages, 2) << "the player's touches never reached the board";
}

TEST(Autoplay, PlaysEveryModeThroughRealTouches) {
    for (GameMode mode : {GameMode::Freeplay, GameMode::Challenge, GameMode::Memory, GameMode::Level}) {
        BoardSetup setup = Mode(mode);
        setup.levels = {MakeLevel(1, 30, {2, 4, 6})};
        GameFixture fx(setup);
        auto* player = fx.grid->gameObject()->AddComponent<Autoplayer>();
        player->m_GridManager = fx.grid;
        player->p_MistakeChance = 0;
        auto errors = fx.CountPlays(fx.grid->fb_Error);
        auto finishes = fx.CountPlays(fx.grid->fb_Finish);
        fx.RunFor(12);
        EXPECT_GE(*finishes, 3) << ToString(mode);
        EXPECT_EQ(*errors, 0) << ToString(mode);
        EXPECT_GT(player->touchesMade, 0) << ToString(mode);
        if (mode == GameMode::Level) EXPECT_GE(fx.game->curStar, 1);
        else EXPECT_GE(fx.grid->score, 3) << ToString(mode);
    }
}

TEST(Autoplay, SlipsMakeRealErrors) {
    GameFixture fx;
    auto* player = fx.grid->gameObject()->AddComponent<Autoplayer>();
    player->m_GridManager = fx.grid;
    player->p_MistakeChance = 1;
    auto errors = fx.CountPlays(fx.grid->fb_Error);
    fx.RunFor(8);
    fx.Step();  // the last slip's touch reaches the board
    EXPECT_GT(player->mistakesMade, 0);
    EXPECT_EQ(*errors, player->mistakesMade);
    EXPECT_EQ(fx.grid->score, 0);
}

TEST(Autoplay, CommandLinePicksModeLevelAndAutoplay) {
    GameFixture fx;  // its board is already loaded when autoplay is switched on
    AppOptions options;
    std::ostringstream out, err;
    const char* argv[] = {"quillo", "--autoplay", "--mode", "Memory", "--level", "12"};
    ASSERT_EQ(ParseAppOptions(6, argv, options, out, err), -1) << err.str();
    ApplyPlayOptions(fx.world, options);
    EXPECT_EQ(GlobalVariable::g_CurMode, GameMode::Memory);
    EXPECT_EQ(Preferences::GetInt("CurLevel", 0), 12);
    ASSERT_NE(fx.grid->GetComponent<Autoplayer>(), nullptr);
    EXPECT_EQ(fx.grid->GetComponent<Autoplayer>()->m_GridManager, fx.grid);

    // A board in a scene loaded later gets its own player too.
    GridManager* later = nullptr;
    fx.world.RegisterScene("Later", [&](Scene& scene) { later = scene.CreateObject("Board")->AddComponent<GridManager>(); });
    fx.world.LoadScene("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_NE(later->GetComponent<Autoplayer>(), nullptr);

    AppOptions bad;
    const char* wrong[] = {"quillo", "--mode", "Speedrun"};
    EXPECT_EQ(ParseAppOptions(3, wrong, bad, out, err), 2);
}

TEST(Autoplay, LongSloppySessionNeverStalls) {
    // Two minutes of a player who slips one touch in ten: the board must keep moving from stage to
    // stage, and never show more lit bubbles than the stage asks for.
    for (GameMode mode : {GameMode::Freeplay, GameMode::Challenge, GameMode::Memory, GameMode::Level}) {
        BoardSetup setup = Mode(mode);
        setup.levels = {MakeLevel(1, 1000, {5, 10, 20})};
        GameFixture fx(setup);
        auto* player = fx.grid->gameObject()->AddComponent<Autoplayer>();
        player->m_GridManager = fx.grid;
        player->p_MistakeChance = 0.1f;
        auto errors = fx.CountPlays(fx.grid->fb_Error);
        auto finishes = fx.CountPlays(fx.grid->fb_Finish);
        fx.RunFor(3);
        for (int window = 0; window < 12; ++window) {
            int before = *errors + *finishes;
            for (int frame = 0; frame < static_cast<int>(10 / DT); ++frame) {
                fx.Step();
                ASSERT_LE(static_cast<int>(fx.Lit().size()), fx.grid->total) << ToString(mode);
            }
            ASSERT_GT(*errors + *finishes, before) << ToString(mode) << " stalled in window " << window;
        }
        EXPECT_GT(*finishes, 20) << ToString(mode);
        EXPECT_GT(*errors, 0) << ToString(mode);
    }
}

}  // namespace
