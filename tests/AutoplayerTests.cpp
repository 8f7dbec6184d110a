// The autoplayer in the real game scene, with its display over the board.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "gameplay/UI_Ingame.h"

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

}  // namespace
