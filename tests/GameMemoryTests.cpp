// What a game keeps in memory while it is drawn: the toys off the board hold no picture, and the
// glow of the lit bubbles is painted a few times, not once per bubble or per frame of its tween.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "art/BoardArt.h"
#include "engine/VisualEffect.h"

namespace {

int ToysWithAPicture(World& world, int* shown = nullptr) {
    int pictured = 0;
    for (BoardSilhouette* toy : world.FindAll<BoardSilhouette>(true)) {
        if (toy->HasPicture()) ++pictured;
        if (shown && toy->isActiveAndEnabled()) ++*shown;
    }
    return pictured;
}

TEST(GameMemory, OnlyTheToyOnTheBoardKeepsAPictureAndGlowsAreShared) {
    GameSceneFixture f(GameMode::Freeplay, SkinName::Crab);
    f.DrawEveryFrame();
    // Loaded within a frame, as every scene change after the first is: that frame is drawn before
    // the board has picked its toy.
    f.world.LoadSceneAsync(GlobalVariable::g_Game_Scene);
    f.world.Step(1.0f / 60);
    EXPECT_LE(ToysWithAPicture(f.world), 1) << "every toy was painted for the scene's first frame";

    f.grid = f.world.FindFirst<GridManager>();
    Autoplayer* player = f.Autoplay();
    const size_t glowsBefore = VisualEffect::GlowPicturesPainted();
    f.Run(12);
    ASSERT_GT(player->touchesMade, 10) << "the game did not play";
    int shown = 0;
    EXPECT_EQ(ToysWithAPicture(f.world, &shown), 1);
    EXPECT_EQ(shown, 1);

    // Every lit bubble glows, and each grows in as it lights: the pictures are shared by size.
    // (Painted per effect, this game made about 1000; shared, about 45: a ring grows through a
    // few dozen half-pixel sizes.)
    EXPECT_LE(VisualEffect::GlowPicturesPainted() - glowsBefore, 80u);
    EXPECT_LE(VisualEffect::GlowPicturesKept(), 8u);
}

}  // namespace
