#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/SdlPainter.h"
#include "engine/VisualEffect.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {
const Color BACKGROUND = Color::FromHex(0x203040);

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// A world seen by a 540x960 offscreen camera: one world unit is 96 pixels, the origin at the
// picture's centre (270, 480).
struct OffscreenWorld : ::testing::Test {
    HeadlessPlatform platform{540, 960};
    World world;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = world.BuildScene("Render", [](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>()->backgroundColor = BACKGROUND;
        });
        world.Service<WorldRenderer>().Attach(&platform.painter());
    }
    MeshRenderer* AddBubble(const std::string& name, Vector3 at, Color base, float power = 0, float popped = 0) {
        GameObject* o = scene->CreateObject(name);
        o->transform.localPosition = at;
        auto* r = o->AddComponent<MeshRenderer>();
        r->material = Material::Create(name);
        r->material->SetColor("_Base_Color", base);
        r->material->SetFloat("_Power", power);
        if (popped > 0) r->material->SetFloat("_Popped", popped);
        return r;
    }
    Color At(int x, int y) { return platform.ReadPixel(x, y); }
    void Frame() { world.Step(1.0f / 60); }
};
}  // namespace

TEST_F(OffscreenWorld, DomeShowsItsColourInsideAndBackgroundOutside) {
    AddBubble("Red", {-1, 0, 0}, Color(0.9f, 0.2f, 0.2f));
    AddBubble("Blue", {1, 0, 0}, Color(0.2f, 0.3f, 0.9f));
    Frame();
    Color red = At(270 - 96, 480), blue = At(270 + 96, 480);
    EXPECT_GT(red.r, red.g + 0.3f);
    EXPECT_GT(blue.b, blue.r + 0.3f);
    EXPECT_TRUE(Near(At(270, 200), BACKGROUND)) << "above the bubbles";
    EXPECT_TRUE(Near(At(5, 5), BACKGROUND));
    // Shaded, not flat: the light comes from the top-left, so that side is brighter than the
    // bottom-right side, and the rim is darker than the body.
    EXPECT_GT(Brightness(At(270 - 96 - 20, 480 - 20)), Brightness(At(270 - 96 + 30, 480 + 30)));
    EXPECT_GT(Brightness(At(270 - 96, 480)), Brightness(At(270 - 96 + 44, 480 + 10)));
}

TEST_F(OffscreenWorld, PowerGlowsAndPoppedSinksIn) {
    AddBubble("Unlit", {-1.2f, 1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 0);
    AddBubble("Lit", {1.2f, 1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 1);
    AddBubble("Popped", {0, -1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 0, 1);
    Frame();
    int y = 480 - 144;
    Color unlit = At(270 - 115, y + 10), lit = At(270 + 115, y + 10), popped = At(270, 480 + 144 + 10);
    EXPECT_GT(Brightness(lit), Brightness(unlit) + 0.05f);
    EXPECT_LT(Brightness(popped), Brightness(unlit) - 0.03f);
}

TEST_F(OffscreenWorld, MaterialAlphaAndHiddenObjectsDrawNothing) {
    MeshRenderer* faded = AddBubble("Faded", {0, 0, 0}, Color(1, 1, 0));
    faded->material->SetFloat("_Alpha", 0);
    MeshRenderer* hidden = AddBubble("Hidden", {0, 2, 0}, Color(1, 1, 0));
    hidden->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(270, 480), BACKGROUND));
    EXPECT_TRUE(Near(At(270, 480 - 192), BACKGROUND));
}

TEST_F(OffscreenWorld, WorldGraphicsFollowSortingOrderThenSceneOrder) {
    MeshRenderer* below = AddBubble("Drawn first in scene, sorted on top", {0, 0, 0}, Color(1, 0, 0));
    MeshRenderer* above = AddBubble("Second in scene", {0, 0, 0}, Color(0, 0, 1));
    below->shape = above->shape = MeshShape::Circle;
    Frame();
    EXPECT_GT(At(270, 480).b, 0.9f) << "same order: the later one is on top";
    below->sortingOrder = 5;
    Frame();
    EXPECT_GT(At(270, 480).r, 0.9f);
}

TEST_F(OffscreenWorld, RingEffectSurroundsTheBubbleNotItsCentre) {
    GameObject* o = scene->CreateObject("Border");
    auto* ring = o->AddComponent<VisualEffect>();
    ring->SetVector4("CircleColor", Color(1, 1, 0.2f, 1));
    ring->SetVector4("Color", Color(1, 0.8f, 0.2f, 0.8f));
    ring->SetFloat("CircleSize", 1);
    ring->SetFloat("EffectSize", 0.3f);
    Frame();
    Color onRing = At(270 + 96, 480);
    EXPECT_GT(onRing.r, 0.6f);
    EXPECT_GT(onRing.g, 0.5f);
    EXPECT_TRUE(Near(At(270, 480), BACKGROUND)) << "the centre stays clear";
    EXPECT_TRUE(Near(At(270 + 200, 480), BACKGROUND)) << "the glow fades out before 2 units";
}

// The painter contract straight on a surface.
TEST(SdlPainterTest, ShapesTextSpritesAndClipLandWhereAsked) {
    HeadlessPlatform platform(200, 200);
    Painter& p = platform.painter();
    p.Clear(Color(0, 0, 0));

    // A concave L: the notch stays empty.
    p.FillPolygon({{10, 10}, {60, 10}, {60, 30}, {30, 30}, {30, 60}, {10, 60}}, Color(0, 1, 0));
    EXPECT_GT(platform.ReadPixel(20, 50).g, 0.9f);
    EXPECT_GT(platform.ReadPixel(50, 20).g, 0.9f);
    EXPECT_LT(platform.ReadPixel(50, 50).g, 0.1f);

    // Rounded corners are cut; the edge is smoothed, not stepped.
    p.FillRoundedRect({100, 10, 80, 50}, 20, Color(1, 1, 1));
    EXPECT_GT(platform.ReadPixel(140, 35).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(101, 11).r, 0.1f);
    p.FillCircle({150, 150}, 30.25f, Color(1, 1, 1));
    int partial = 0;  // pixels across the rim that are neither inside nor outside
    for (int x = 175; x < 185; ++x) {
        float r = platform.ReadPixel(x, 150).r;
        partial += r > 0.1f && r < 0.9f;
    }
    EXPECT_GE(partial, 1);
    EXPECT_GT(platform.ReadPixel(177, 150).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(183, 150).r, 0.1f);

    // Clipped drawing stays inside the clip; nested clips intersect.
    p.PushClip({0, 100, 50, 50});
    p.PushClip({25, 75, 100, 50});
    p.FillRect({0, 70, 200, 100}, Color(1, 0, 0));
    p.PopClip();
    p.PopClip();
    EXPECT_GT(platform.ReadPixel(30, 110).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(10, 110).r, 0.1f);
    EXPECT_LT(platform.ReadPixel(60, 110).r, 0.1f);
    EXPECT_LT(platform.ReadPixel(30, 140).r, 0.1f);

    // A 2x1 sprite stretched over 40x20 keeps its two halves.
    Sprite sprite{"two", 2, 1, {0xff0000ffu, 0x0000ffffu}, nullptr};
    p.DrawSprite(sprite, {60, 160, 40, 20});
    EXPECT_GT(platform.ReadPixel(64, 170).r, 0.8f);
    EXPECT_GT(platform.ReadPixel(96, 170).b, 0.8f);
    EXPECT_NE(sprite.texture, nullptr) << "uploaded once and kept";
}

TEST(SdlPainterTest, TextMarksItsBoxAndMeasuresConsistently) {
    HeadlessPlatform platform(300, 100);
    auto& p = platform.painter();
    p.Clear(Color(0, 0, 0));
    Vector2 size = p.MeasureText("QUILLO", 40);
    ASSERT_GT(size.x, 60);
    ASSERT_GT(size.y, 30);
    EXPECT_GT(p.MeasureText("QUILLO QUILLO", 40).x, size.x * 1.8f);
    EXPECT_GT(p.MeasureText("A\nB", 40).y, size.y * 1.8f) << "two lines are twice as tall";

    p.DrawText("QUILLO", {150, 20}, 40, Color(1, 1, 1), TextAlign::Center);
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            bool inBox = x >= 150 - size.x / 2 && x <= 150 + size.x / 2 && y >= 20 && y <= 20 + size.y;
            if (platform.ReadPixel(x, y).r > 0.5f) ++(inBox ? lit : litOutside);
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

TEST(SdlPainterTest, TextCacheStaysBounded) {
    HeadlessPlatform platform(64, 64);
    auto& p = static_cast<SdlPainter&>(platform.painter());
    for (int i = 0; i < static_cast<int>(SdlPainter::TEXT_CACHE_LIMIT) + 50; ++i)
        p.DrawText(std::to_string(i), {0, 0}, 12, Color(1, 1, 1));
    EXPECT_EQ(p.CachedTextCount(), SdlPainter::TEXT_CACHE_LIMIT);
}

TEST_F(OffscreenWorld, ScreenshotSavesAPngOfTheWorldAtAnySize) {
    AddBubble("Red", {0, 0, 0}, Color(0.9f, 0.2f, 0.2f));
    auto path = std::filesystem::temp_directory_path() / "quillo_render_test.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Capture(world, 270, 480, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(Screenshot::Capture(world, 270, 480, "/nonexistent-dir/x.png"));
}
