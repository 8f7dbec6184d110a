// The game's scene changes as the player sees them: the boot scene sets up the loader and the
// fade cover, every change covers the screen before the old scene goes, and each scene's backdrop
// wears the equipped theme.
#include "HomeFixture.h"
#include "art/BackdropArt.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/WorldRenderer.h"
#include "persistence/SaveData.h"
#include "progression/UI_Scroller.h"
#include "scenes/QuilloScenes.h"
#include "scenes/SceneTransitions.h"
#include "scenes/ThemeBackdrop.h"
#include "services/SceneTransititonManager.h"
#include "services/ZorvelSceneManager.h"

namespace {

class SceneWiring : public HomeScreenTest {
protected:
    // The backdrop of the scene shown now (the splash and menus have exactly one).
    std::string BackdropSprite() {
        for (ThemeBackdrop* b : world->FindAll<ThemeBackdrop>(false))
            if (b->gameObject()->scene() == world->activeScene()) return b->sprite ? b->sprite->name : "<none>";
        return "<no backdrop>";
    }
    std::vector<std::string> ScreenViews() const {
        std::vector<std::string> out;
        for (const auto& e : Analytics::Events())
            if (e.name == "screen_view") out.push_back(e.Param("screen_name"));
        return out;
    }
    GameObject* Cover() {
        auto* t = SceneTransititonManager::Instance();
        for (const auto& child : t->gameObject()->children())
            if (child->name == "FadeCover") return child.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(SceneWiring, HomeToGameCoversTheScreenReportsHomeAndKeepsTheTheme) {
    Analytics::ClearEvents();
    ASSERT_TRUE(BootToHome());
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"SplashScene"}));
    GameObject* cover = Cover();
    ASSERT_NE(cover, nullptr);
    StepSeconds(SceneTransitions::FADE_SECONDS + 0.05f);
    EXPECT_FALSE(cover->activeSelf()) << "an uncovered screen must not keep the cover (it takes every touch)";
    EXPECT_EQ(BackdropSprite(), "Background_1");  // nothing equipped yet: the first theme

    SaveData::Instance()->EquipSkin(SkinName::Background_3, SkinType::Background);
    SceneTransititonManager::Instance()->ApplyBackground();  // as the shop does after equipping
    EXPECT_EQ(BackdropSprite(), "Background_3");

    auto* carousel = world->FindFirst<UI_Scroller>();
    ASSERT_NE(carousel, nullptr);
    carousel->OnStartGame();  // Freeplay, the card on show
    world->Step(1 / 60.f);
    EXPECT_EQ(world->activeSceneName(), "Quillo") << "the home screen stays until it is covered";
    EXPECT_TRUE(cover->activeSelf());
    auto order = WorldRenderer::DrawOrder(*world);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back()->gameObject(), cover) << "the cover is drawn over the scene's own UI";
    EXPECT_EQ(ScreenViews(), (std::vector<std::string>{"SplashScene", "Quillo"}));

    int frames = 0;
    while (world->activeSceneName() != "GameScene" && frames++ < 60) world->Step(1 / 60.f);
    ASSERT_EQ(world->activeSceneName(), "GameScene");
    EXPECT_GE(frames, 15) << "the load waits for the fade-in";
    EXPECT_GT(cover->GetComponent<CanvasGroup>()->alpha, 0.9f) << "the new scene appears from under the cover";
    EXPECT_TRUE(SceneTransititonManager::Instance()->m_FadeOutEffect->IsPlaying());
    EXPECT_EQ(ZorvelSceneManager::Instance()->currentSceneName, "GameScene");
    EXPECT_EQ(BackdropSprite(), "Background_3");
    StepSeconds(SceneTransitions::FADE_SECONDS + 0.05f);
    EXPECT_FALSE(cover->activeSelf());
    // The home backdrop went with its scene and is pruned without complaint.
    EXPECT_EQ(SceneTransititonManager::Instance()->m_BackgroundsInScene.size(), 1u);
}

TEST_F(SceneWiring, LeavingAPausedGameStillFadesAndLoads) {
    ASSERT_TRUE(BootToHome());
    world->timeScale = 0;  // the pause screen stops the game's clock
    ZorvelSceneManager::LoadScene("GameScene");
    StepSeconds(SceneTransitions::FADE_SECONDS + 0.05f);
    EXPECT_EQ(world->activeSceneName(), "GameScene");
    world->timeScale = 1;
}

TEST(ThemeArt, FourDistinctThemesAndACoverFitThatKeepsTheMiddle) {
    auto themes = BackdropArt::Themes();
    ASSERT_EQ(themes.size(), 4u);
    for (size_t i = 0; i < themes.size(); ++i) {
        EXPECT_EQ(themes[i]->name, "Background_" + std::to_string(i + 1));
        ASSERT_EQ(themes[i]->pixels.size(), static_cast<size_t>(themes[i]->width) * themes[i]->height);
        for (size_t j = 0; j < i; ++j) EXPECT_NE(themes[i]->pixels, themes[j]->pixels) << i << " and " << j;
    }
    // A 2x1 picture, left half red and right half blue, covering a square keeps the middle: the
    // left column comes out red-ish, the right blue-ish, the picture's own aspect kept.
    Sprite wide;
    wide.width = 4;
    wide.height = 2;
    wide.pixels = {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF};
    auto square = BackdropArt::Cover(wide, 8, 8);
    ASSERT_EQ(square->pixels.size(), 64u);
    EXPECT_EQ(square->pixels[0] >> 24, 0xFFu);          // left edge: red
    EXPECT_EQ(square->pixels[7] & 0xFF00u, 0xFF00u);    // right edge: blue
    EXPECT_EQ(square->pixels[0], square->pixels[56]);   // no vertical change in a flat column
}

TEST(ThemeArt, PaintedInBandsTheSamePictureAsInOnePass) {
    // Bands of rows keep the memory small; every stroke that crosses a band's edge (the gradient,
    // the glows, the hills, the moon) must come out as if the whole picture were painted at once.
    for (int theme = 0; theme < BackdropArt::THEME_COUNT; ++theme) {
        SpritePtr whole = BackdropArt::Theme(theme, 180, 320, 320);
        for (int rows : {1, 37, BackdropArt::BAND_ROWS}) {
            SpritePtr banded = BackdropArt::Theme(theme, 180, 320, rows);
            EXPECT_EQ(banded->pixels, whole->pixels) << "theme " << theme << ", bands of " << rows << " rows";
        }
    }
}
