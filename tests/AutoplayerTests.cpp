// The autoplayer in the real game scene, with its display over the board.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "gameplay/UI_Ingame.h"

namespace {

TEST(AutoplayInGameScene, LeavesAFinishedLevelAndItsEndPanelToThePlayer) {
    // Level 1 runs 20 s; the board still has lit bubbles under the end panel when it is over.
    GameSceneFixture f(GameMode::Level, SkinName::Rabit);
    Autoplayer* player = f.Autoplay();
    GameObject* panel = UI_Ingame::Instance()->m_EndCanvasGroup->gameObject();
    ASSERT_TRUE(f.RunUntil([&] { return panel->activeSelf(); }, 40));
    ASSERT_GT(player->touchesMade, 0);
    const int touches = player->touchesMade;

    f.Run(8);
    EXPECT_TRUE(panel->activeSelf()) << "a touch meant for a bubble pressed the end panel's buttons";
    EXPECT_EQ(f.world.activeSceneName(), GlobalVariable::g_Game_Scene);
    EXPECT_EQ(player->touchesMade, touches);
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
