/*
 * Draws bubbles, shapes, text and whole scenes on offscreen surfaces and judges them by reading
 * single pixels back. The bubble tests place objects in a small world, step one frame and sample
 * where the camera should have put them, while the painter tests call the painter directly. The
 * showcase tests run a real scene through the game loop and compare pictures taken with and
 * without some of its objects. Colours are mostly compared with a margin, because edges are
 * smoothed and shading varies. The font tests change process-wide settings, the QUILLO_FONT
 * variable and the install folder, which later tests would otherwise see.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include "TempFolderTest.h"
#include "engine/AppPaths.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Files.h"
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
// None of its channels is near 0, so a surface that was never painted cannot pass for background.
const Color BACKGROUND = Color::FromHex(0x203040);

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// A world seen by a 540x960 offscreen camera: one world unit is 96 pixels, the origin at the
// picture's centre (270, 480).
struct OffscreenWorld : ::testing::Test {
    // The platform is declared before the world and so is destroyed after it: the painter outlives
    // the renderer it is attached to.
    HeadlessPlatform platform{540, 960};
    World world;
    Scene* scene = nullptr;

    void SetUp() override {
        scene = world.BuildScene("Render", [](Scene& s) {
            GameObject* cam = s.CreateObject("Main Camera");
            cam->transform.localPosition = {0, 0, -10};
            cam->AddComponent<Camera>()->backgroundColor = BACKGROUND;
        });
        // The renderer draws to this painter from now on, so a test only has to step the world
        // before it reads pixels.
        world.Service<WorldRenderer>().Attach(&platform.painter());
    }
    // Each bubble gets a material of its own, so changing one leaves the others alone. _Popped is
    // set only when it is above 0; otherwise the material's own default is tested.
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
    // The second point lies about 45 pixels from the bubble's centre (44 across, 10 down), close
    // to its rim.
    EXPECT_GT(Brightness(At(270 - 96, 480)), Brightness(At(270 - 96 + 44, 480 + 10)));
}

TEST_F(OffscreenWorld, PowerGlowsAndPoppedSinksIn) {
    AddBubble("Unlit", {-1.2f, 1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 0);
    AddBubble("Lit", {1.2f, 1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 1);
    AddBubble("Popped", {0, -1.5f, 0}, Color(0.3f, 0.6f, 0.4f), 0, 1);
    Frame();
    // World y points up and picture rows count down, so 1.5 units up is 144 pixels less: row 336.
    // Likewise 1.2 units across are 115 pixels.
    int y = 480 - 144;
    Color unlit = At(270 - 115, y + 10), lit = At(270 + 115, y + 10), popped = At(270, 480 + 144 + 10);
    // All three bubbles share one base colour, so a difference in brightness can only come from
    // _Power or _Popped. All are sampled at the same offset from their centres, as the shading
    // varies over a dome.
    EXPECT_GT(Brightness(lit), Brightness(unlit) + 0.05f);
    EXPECT_LT(Brightness(popped), Brightness(unlit) - 0.03f);
}

TEST_F(OffscreenWorld, MaterialAlphaAndHiddenObjectsDrawNothing) {
    MeshRenderer* faded = AddBubble("Faded", {0, 0, 0}, Color(1, 1, 0));
    // This object stays active and is invisible through its material alone; the other one has a
    // solid colour but is switched off. The two reasons not to draw are tested apart.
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
    // Both circles cover the same spot in nearly full colour, so the centre pixel tells which was
    // drawn last.
    below->shape = above->shape = MeshShape::Circle;
    Frame();
    EXPECT_GT(At(270, 480).b, 0.9f) << "same order: the later one is on top";
    // The order is changed between two frames, so the renderer has to take it up anew and not keep
    // the order it drew in before.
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
    // One world unit to the right of the centre, 96 pixels, is where the ring itself runs. The
    // last check lies 200 pixels out, a little over 2 units.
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
    // The first point is in the tall arm of the L, the second in its top bar, and the third in the
    // notch that a fill of the outline's hull would cover.
    EXPECT_GT(platform.ReadPixel(20, 50).g, 0.9f);
    EXPECT_GT(platform.ReadPixel(50, 20).g, 0.9f);
    EXPECT_LT(platform.ReadPixel(50, 50).g, 0.1f);
    // A slanted edge is smoothed: along it, pixels are partly covered.
    p.FillPolygon({{10, 70}, {90, 80}, {10, 95}}, Color(0, 1, 0));
    int soft = 0;
    for (int x = 20; x < 80; ++x) {
        // The edge falls 10 rows over 80 columns, so it crosses row 70 + (x - 10) / 8: row 75 at x
        // = 50. More than ten of the 60 columns must be partly covered there.
        float g = platform.ReadPixel(x, 70 + (x - 10) / 8).g;  // the row the edge crosses
        soft += g > 0.05f && g < 0.95f;
    }
    EXPECT_GT(soft, 10);

    // Rounded corners are cut; the edge is smoothed, not stepped.
    p.FillRoundedRect({100, 10, 80, 50}, 20, Color(1, 1, 1));
    EXPECT_GT(platform.ReadPixel(140, 35).r, 0.9f);
    // The corner's circle is centred on (120, 30) with radius 20. This pixel is about 27 away from
    // that centre, so it is inside the rectangle but outside the rounded shape.
    EXPECT_LT(platform.ReadPixel(101, 11).r, 0.1f);
    // The fractional radius puts the rim at x = 180.25, inside a pixel. With a whole number it
    // could fall between two pixels and leave none partly covered on this row.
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
    // The two clips leave x 25 to 50 and y 100 to 125. Of the dark points below, (10, 110) is
    // outside the second clip only, (60, 110) outside the first only, and (30, 140) is below the
    // second.
    p.FillRect({0, 70, 200, 100}, Color(1, 0, 0));
    // Each push needs its pop: a clip left in place would also cut the sprite drawn next, which
    // lies outside both.
    p.PopClip();
    p.PopClip();
    EXPECT_GT(platform.ReadPixel(30, 110).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(10, 110).r, 0.1f);
    EXPECT_LT(platform.ReadPixel(60, 110).r, 0.1f);
    EXPECT_LT(platform.ReadPixel(30, 140).r, 0.1f);

    // A 2x1 sprite stretched over 40x20 keeps its two halves.
    Sprite sprite{"two", 2, 1, {0xff0000ffu, 0x0000ffffu}, nullptr};
    // Each source pixel is stretched to 20x20. The samples lie 4 pixels in from the outer ends,
    // well away from the join at x = 80 where the colours could blend.
    p.DrawSprite(sprite, {60, 160, 40, 20});
    EXPECT_GT(platform.ReadPixel(64, 170).r, 0.8f);
    EXPECT_GT(platform.ReadPixel(96, 170).b, 0.8f);
    EXPECT_NE(sprite.texture, nullptr) << "uploaded once and kept";
}

// The GPU way of drawing (triangle fans, ear-clipped polygons, fringed outlines) checked on the
// offscreen surface, where it is otherwise never used.
TEST(SdlPainterTest, TriangleMeshesCoverTheSameShapes) {
    HeadlessPlatform platform(200, 200);
    auto& p = static_cast<SdlPainter&>(platform.painter());
    // The offscreen painter starts out drawing by rows. Without the switch below, the test would
    // check the row drawing again and say nothing about the triangles.
    ASSERT_TRUE(p.DrawsByRows());
    p.SetDrawByRows(false);
    p.Clear(Color(0, 0, 0));
    // A concave U: ear clipping must not bridge the gap between its arms.
    p.FillPolygon({{10, 10}, {30, 10}, {30, 50}, {50, 50}, {50, 10}, {70, 10}, {70, 70}, {10, 70}}, Color(0, 1, 0));
    // The points are in the left arm, the right arm, the base and the gap between the arms, in
    // that order.
    EXPECT_GT(platform.ReadPixel(20, 20).g, 0.9f);
    EXPECT_GT(platform.ReadPixel(60, 20).g, 0.9f);
    EXPECT_GT(platform.ReadPixel(40, 60).g, 0.9f);
    EXPECT_LT(platform.ReadPixel(40, 30).g, 0.1f);
    // The same polygon listed the other way round.
    p.FillPolygon({{110, 70}, {170, 70}, {170, 10}, {150, 10}, {150, 50}, {130, 50}, {130, 10}, {110, 10}}, Color(1, 0, 0));
    // Ear clipping tells corners that bulge from corners that cut in by the direction they turn,
    // which is reversed here. Taking it wrongly would fill the gap.
    EXPECT_GT(platform.ReadPixel(120, 20).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(140, 30).r, 0.1f);
    // Its outline fades out over a pixel rather than stopping dead.
    p.FillPolygon({{80, 20}, {100, 80}, {80, 80}}, Color(1, 1, 1));
    int soft = 0;
    for (int y = 25; y < 75; ++y) {
        // At y = 50 the side is at x = 90, and the loop looks at columns 89 to 92. The margin
        // makes up for the integer division and for the width of the fringe.
        int edge = 80 + (y - 20) / 3;  // the slanted side runs x = 80 + (y - 20) / 3
        for (int x = edge - 1; x <= edge + 2; ++x) {
            float r = platform.ReadPixel(x, y).r;
            soft += r > 0.05f && r < 0.95f;
        }
    }
    EXPECT_GT(soft, 4);  // the software renderer snaps the thin fringe, so only some of it shows

    p.FillCircle({50, 140}, 30, Color(0, 0, 1));
    EXPECT_GT(platform.ReadPixel(50, 140).b, 0.9f);
    EXPECT_GT(platform.ReadPixel(75, 140).b, 0.9f);
    // 25 across and 25 down is about 35 pixels from the centre: inside the circle's bounding box
    // but beyond its radius of 30.
    EXPECT_LT(platform.ReadPixel(75, 165).b, 0.1f);
    p.StrokeCircle({150, 140}, 30, 6, Color(1, 1, 1));
    // This is exactly 30 from the centre, the middle of a stroke that runs from 27 to 33.
    EXPECT_GT(platform.ReadPixel(180, 140).r, 0.9f);
    EXPECT_LT(platform.ReadPixel(150, 140).r, 0.1f) << "a ring is hollow";
    // The radius is half the height, so the ends become half circles and the corner pixel stays
    // empty.
    p.FillRoundedRect({100, 90, 40, 20}, 10, Color(1, 1, 0));
    EXPECT_LT(platform.ReadPixel(100, 90).g, 0.1f) << "corner cut";
    EXPECT_GT(platform.ReadPixel(120, 100).g, 0.9f);
}

TEST(SdlPainterTest, GradientQuadsKeepTheirColoursWhicheverWayTheyRun) {
    HeadlessPlatform platform(100, 100);
    Painter& p = platform.painter();
    const Color red{1, 0, 0}, blue{0, 0, 1};
    // The quad is two triangles that share the diagonal from a to c, and the colours are given
    // clockwise from the top left. Only the second triangle uses d.
    auto quad = [](Rect r, Color tl, Color tr, Color br, Color bl) {
        Vector2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
        return std::vector<Vertex>{{a, tl, {}}, {b, tr, {}}, {c, br, {}}, {a, tl, {}}, {c, br, {}}, {d, bl, {}}};
    };
    p.Clear(Color(0, 0, 0));
    p.FillTriangles(quad({0, 0, 50, 100}, red, red, blue, blue));  // top to bottom
    p.FillTriangles(quad({50, 0, 50, 100}, red, blue, blue, red));  // left to right
    EXPECT_GT(platform.ReadPixel(25, 1).r, 0.95f);
    EXPECT_GT(platform.ReadPixel(25, 98).b, 0.95f);
    Color mid = platform.ReadPixel(25, 50);
    // Halfway down, both colours must be near one half. A seam or a bent gradient where the two
    // triangles meet would show here.
    EXPECT_NEAR(mid.r, 0.5f, 0.03f);
    EXPECT_NEAR(mid.b, 0.5f, 0.03f);
    EXPECT_GT(platform.ReadPixel(52, 50).r, 0.9f);
    EXPECT_GT(platform.ReadPixel(97, 50).b, 0.9f);
    // Half a quad is a triangle, not a rectangle.
    p.Clear(Color(0, 0, 0));
    auto half = quad({0, 0, 100, 100}, red, red, blue, blue);
    // The first three vertices are a, b and c, the top right half. The point at the bottom left
    // must therefore stay black.
    half.resize(3);
    p.FillTriangles(half);
    EXPECT_LT(platform.ReadPixel(10, 90).r + platform.ReadPixel(10, 90).b, 0.05f);
    EXPECT_GT(platform.ReadPixel(90, 10).r, 0.8f);
}

TEST(SdlPainterTest, TextMarksItsBoxAndMeasuresConsistently) {
    HeadlessPlatform platform(300, 100);
    auto& p = platform.painter();
    p.Clear(Color(0, 0, 0));
    Vector2 size = p.MeasureText("QUILLO", 40);
    ASSERT_GT(size.x, 60);
    ASSERT_GT(size.y, 30);
    // Twice the word plus a space should be a little over twice as wide. The factor of 1.8 leaves
    // room for spacing and rounding.
    EXPECT_GT(p.MeasureText("QUILLO QUILLO", 40).x, size.x * 1.8f);
    EXPECT_GT(p.MeasureText("A\nB", 40).y, size.y * 1.8f) << "two lines are twice as tall";

    // With centre alignment x = 150 is the middle of the text, and y = 20 is its top. The box
    // tested below is built from the measured size in the same way, so drawing and measuring have
    // to agree.
    p.DrawText("QUILLO", {150, 20}, 40, Color(1, 1, 1), TextAlign::Center);
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            bool inBox = x >= 150 - size.x / 2 && x <= 150 + size.x / 2 && y >= 20 && y <= 20 + size.y;
            // Only pixels above half brightness count, so faint smoothing at the edge of the box
            // is not held against the text.
            if (platform.ReadPixel(x, y).r > 0.5f) ++(inBox ? lit : litOutside);
        }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

TEST(SdlPainterTest, FontComesFromQuilloFontOrDejaVu) {
    const char* saved = std::getenv("QUILLO_FONT");
    // The value is copied before the first setenv, which may make the pointer from getenv invalid.
    std::string before = saved ? saved : "";
    struct Case {
        const char* env;  // null: unset
        bool bold;
        std::string expectedEnd;
    };
    // An existing file named in the variable wins even when bold is asked for. A file that does
    // not exist falls back to the usual choice, and the last entry is a fontconfig pattern instead
    // of a path.
    const Case cases[] = {
        {nullptr, true, "DejaVuSans-Bold.ttf"},
        {nullptr, false, "DejaVuSans.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true, "DejaVuSans.ttf"},
        {"/no/such/font.ttf", true, "DejaVuSans-Bold.ttf"},
        {"DejaVu Sans:style=Book", true, "DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        if (c.env) setenv("QUILLO_FONT", c.env, 1);
        else unsetenv("QUILLO_FONT");
        std::string found = SdlPainter::FindFontFile(c.bold);
        // The length is compared first because the subtraction is unsigned: a shorter result would
        // wrap round to a huge position.
        EXPECT_TRUE(found.size() >= c.expectedEnd.size() &&
                    found.compare(found.size() - c.expectedEnd.size(), c.expectedEnd.size(), c.expectedEnd) == 0)
            << (c.env ? c.env : "(unset)") << " -> " << found;
    }
    if (saved) setenv("QUILLO_FONT", before.c_str(), 1);
    else unsetenv("QUILLO_FONT");
}

class PackedFontTest : public TempFolderTest {};

TEST_F(PackedFontTest, TheFontPackedWithTheGameComesBeforeFontconfig) {
    // fontconfig's start reads every one of its settings files; the game's own copy needs none.
    const char* saved = std::getenv("QUILLO_FONT");
    const std::string before = saved ? saved : "";
    // The variable is unset so that a font named there cannot be chosen ahead of the packed one.
    unsetenv("QUILLO_FONT");
    const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "no DejaVu font on this machine";
    std::filesystem::create_directories(folder / "packed" / "fonts");
    // Both packed files are copies of the same regular font. Only the names matter here, as the
    // search is judged by the path it returns.
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        std::filesystem::copy_file(system, folder / "packed" / "fonts" / name);
    // This folder holds no fonts, so pointing the install path at it later forces the search on to
    // fontconfig.
    std::filesystem::create_directories(folder / "bare");

    // fontconfig is not even loaded for the packed font (unless an earlier test in this same
    // process searched for a font).
    auto fontconfigLoaded = [] {
        // This Linux file lists the libraries mapped into the process. Where it is missing the
        // text is empty and the answer is false.
        const std::string maps = Files::ReadAll("/proc/self/maps").value_or("");
        return maps.find("libfontconfig") != std::string::npos;
    };
    // A library may stay loaded once it has been used, so its absence can be demanded below only
    // if it was absent before.
    const bool loadedBefore = fontconfigLoaded();

    AppPaths::SetInstallDataPath((folder / "packed").string());
    EXPECT_EQ(SdlPainter::FindFontFile(true), (folder / "packed" / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(SdlPainter::FindFontFile(false), (folder / "packed" / "fonts" / "DejaVuSans.ttf").string());
    if (!loadedBefore) {
        EXPECT_FALSE(fontconfigLoaded());
    }
    AppPaths::SetInstallDataPath((folder / "bare").string());
    const std::string found = SdlPainter::FindFontFile(true);
    // This prefix test makes sure that the answer lies outside the test's folder, where the packed
    // copies still exist.
    EXPECT_EQ(found.rfind(folder.string(), 0), std::string::npos) << found;
    EXPECT_NE(found.find("DejaVuSans-Bold.ttf"), std::string::npos) << "fontconfig's answer: " << found;
    if (std::filesystem::exists("/proc/self/maps")) {
        EXPECT_TRUE(fontconfigLoaded()) << "the search opened it";
    }
    // The install path is shared by the whole process and points into a folder that goes away with
    // this test, so it is put back.
    AppPaths::Reset();
    if (saved) setenv("QUILLO_FONT", before.c_str(), 1);
}

TEST(SdlPainterTest, CachesStayBoundedAndKeepDrawing) {
    HeadlessPlatform platform(64, 64);
    auto& p = static_cast<SdlPainter&>(platform.painter());
    for (int i = 0; i < static_cast<int>(SdlPainter::TEXT_CACHE_LIMIT) + 50; ++i)
        p.DrawText(std::to_string(i), {0, 0}, 12, Color(1, 1, 1));
    // The strings are all different and small, so the count is the bound they reach first: 50 more
    // than the limit still leaves exactly the limit.
    EXPECT_EQ(p.CachedTextCount(), SdlPainter::TEXT_CACHE_LIMIT);
    // Large runs are held to the byte bound long before the count.
    for (int i = 0; i < 200; ++i) p.DrawText("Large line of text " + std::to_string(i), {0, 0}, 120, Color(1, 1, 1));
    EXPECT_LE(p.CachedTextBytes(), SdlPainter::TEXT_CACHE_BYTES);
    // The lower bound shows that old entries make way bit by bit: a cache that was emptied when
    // full could be found nearly empty here.
    EXPECT_GT(p.CachedTextBytes(), SdlPainter::TEXT_CACHE_BYTES / 2);
    EXPECT_LT(p.CachedTextCount(), 200u);

    // Many small looks fill the cache to its count; a growing bubble (a punch tween) makes a new
    // look every half pixel of radius, and large ones are held to the byte bound first.
    p.Clear(Color(0, 0, 0));
    // The green channel takes 200 values at most, so the exact count below can be reached only
    // while DOME_CACHE_LIMIT is no higher than 200.
    for (int i = 0; i < static_cast<int>(SdlPainter::DOME_CACHE_LIMIT) + 20; ++i)
        p.DrawDome({32, 32}, 6, Color(1, (i % 200) / 255.f, 0.4f), 0);
    EXPECT_EQ(p.CachedDomeCount(), SdlPainter::DOME_CACHE_LIMIT);
    // The radius runs from 4 to 153.5 in steps of a half, which gives 300 different looks of
    // growing size.
    for (int i = 0; i < 300; ++i) p.DrawDome({32, 32}, 4 + i * 0.5f, Color(1, 0.4f, 0.4f), 0);
    EXPECT_LE(p.CachedDomeCount(), SdlPainter::DOME_CACHE_LIMIT);
    EXPECT_LE(p.CachedDomeBytes(), SdlPainter::DOME_CACHE_BYTES);
    EXPECT_GT(p.CachedDomeBytes(), SdlPainter::DOME_CACHE_BYTES / 2);
    p.Clear(Color(0, 0, 0));
    p.DrawDome({32, 32}, 10, Color(1, 0.4f, 0.4f), 0);  // evicted long ago: made again
    EXPECT_GT(platform.ReadPixel(32, 32).r, 0.5f);
}

TEST_F(OffscreenWorld, ScreenshotSavesAPngOfTheWorldAtAnySize) {
    AddBubble("Red", {0, 0, 0}, Color(0.9f, 0.2f, 0.2f));
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // picture.
    auto path = std::filesystem::temp_directory_path() / ("quillo-render-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Capture(world, 270, 480, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    // The folder does not exist, so the capture has to report the failed write and not just the
    // drawing.
    EXPECT_FALSE(Screenshot::Capture(world, 270, 480, "/nonexistent-dir/x.png"));
}

// ---- the showcase scene and the program ----

#include "app/AppOptions.h"
#include "engine/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/ShowcaseScene.h"

namespace {
struct Showcase : ::testing::Test {
    HeadlessPlatform platform{540, 960};
    World world;
    ShowcaseBoard* board = nullptr;

    void SetUp() override {
        AppOptions options;
        options.showcase = true;
        // Scenes are loaded by name, so they have to be registered before LoadScene. The board is
        // looked up only after two frames have run, when the scene is in place and a picture has
        // been drawn.
        RegisterGameScenes(world);
        std::string first = FirstSceneName(options);
        ASSERT_EQ(first, SHOWCASE_SCENE);
        world.LoadScene(first);
        RunGameLoop(world, platform, 2);
        board = world.FindFirst<ShowcaseBoard>();
        ASSERT_NE(board, nullptr);
    }
    Vector2 ScreenOf(const ShowcaseBoard::Bubble& b) {
        return Camera::main()->WorldToScreenPoint(b.renderer->transform().position()).xy();
    }
    // The picture as it is now, with `hidden` switched off for it.
    std::vector<Color> Picture(const std::vector<GameObject*>& hidden = {}) {
        for (auto* o : hidden) o->SetActive(false);
        // This renders without stepping the world. No animation moves on between two pictures, so
        // they differ only through what was hidden.
        world.Service<WorldRenderer>().Render(platform.painter());
        std::vector<Color> pixels;
        // Every fourth pixel is taken, which gives 240 rows of 135. The pixel at (x, y) is
        // therefore found at (y / 4) * 135 + x / 4.
        for (int y = 0; y < 960; y += 4)
            for (int x = 0; x < 540; x += 4) pixels.push_back(platform.ReadPixel(x, y));
        // The objects are shown again so that the next picture starts from the full scene. They
        // must have been active beforehand, as their earlier state is not remembered.
        for (auto* o : hidden) o->SetActive(true);
        return pixels;
    }
};
}  // namespace

TEST_F(Showcase, RendersDomesOnTheBoardAndTextInItsBox) {
    int lit = 0;
    for (const auto& b : board->bubbles) {
        Vector2 at = ScreenOf(b);
        Color c = platform.ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        if (b.lit) {
            ++lit;
            EXPECT_GT(c.r, c.b + 0.15f) << "a lit bubble is pink at its centre";
        } else {
            EXPECT_GT(c.b, c.g + 0.05f) << "an idle bubble is lilac at its centre";
        }
    }
    EXPECT_EQ(lit, 5);

    // Hiding the bubbles changes the picture only where bubbles are: the background elsewhere
    // is untouched.
    GameObject* bubbles = world.activeScene()->Find("Bubbles");
    // The full picture is taken first, and it serves as the reference for the title as well.
    auto with = Picture(), without = Picture({bubbles});
    Vector2 first = ScreenOf(board->bubbles[0]);
    size_t atFirst = static_cast<size_t>(first.y / 4) * 135 + static_cast<size_t>(first.x / 4);
    EXPECT_FALSE(Near(with[atFirst], without[atFirst], 0.1f));
    for (Vector2 far : {Vector2{8, 8}, Vector2{270, 40}, Vector2{530, 950}, Vector2{8, 480}}) {
        size_t i = static_cast<size_t>(far.y / 4) * 135 + static_cast<size_t>(far.x / 4);
        // The tolerance of 0.004 is about one step of an 8-bit channel, so these points must be
        // practically identical.
        EXPECT_TRUE(Near(with[i], without[i], 0.004f)) << far.x << "," << far.y;
    }

    // The title: pixels in its box differ from the picture without it.
    GameObject* title = world.activeScene()->Find("Title");
    auto noTitle = Picture({title});
    int changed = 0;
    // The title's rect is 1000x220 canvas units around (0, 720) from the centre: in a 540x960
    // picture (scale 0.5), x 20..520, y 65..175.
    for (int y = 68; y < 172; y += 4)
        for (int x = 20; x < 520; x += 4) {
            // For example, (20, 68) is row 17, column 5, and so index 17 * 135 + 5 = 2300.
            size_t i = static_cast<size_t>(y / 4) * 135 + static_cast<size_t>(x / 4);
            changed += !Near(with[i], noTitle[i], 0.05f);
        }
    // The loops look at 26 rows of 125 samples, 3250 in all. The letters cover only part of the
    // box, so a small share has to change.
    EXPECT_GT(changed, 60);
    for (int x = 0; x < 540; x += 4) {
        size_t i = static_cast<size_t>(600 / 4) * 135 + static_cast<size_t>(x / 4);  // well below the title
        EXPECT_TRUE(Near(with[i], noTitle[i], 0.004f));
    }
}

TEST_F(Showcase, TouchingLitBubblesPopsThemAndARoundRelights) {
    auto litIndices = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < board->bubbles.size(); ++i)
            if (board->bubbles[i].lit && !board->bubbles[i].popped) out.push_back(static_cast<int>(i));
        return out;
    };
    // Pressing and lifting are given a frame each, so the game sees the touch begin before it
    // ends.
    auto tap = [&](Vector2 at) {
        platform.touches().Down(0, at);
        RunGameLoop(world, platform, 1);
        platform.touches().Up(0, at);
        RunGameLoop(world, platform, 1);
    };
    auto* audio = world.FindFirst<AudioSource>();
    ASSERT_NE(audio, nullptr);
    // The search keeps the last idle bubble it meets. The board must have at least one, or the
    // index stays -1 and cannot be used below.
    int unlit = -1;
    for (size_t i = 0; i < board->bubbles.size(); ++i)
        if (!board->bubbles[i].lit) unlit = static_cast<int>(i);
    tap(ScreenOf(board->bubbles[unlit]));
    EXPECT_EQ(board->LitRemaining(), 5) << "an idle bubble does nothing here";

    // The list is made once, before the first tap, so popping bubbles does not disturb the loop.
    // Positions are worked out anew for each tap.
    for (int i : litIndices()) tap(ScreenOf(board->bubbles[i]));
    EXPECT_EQ(board->LitRemaining(), 0);
    EXPECT_EQ(board->score, 1);
    // One clip is heard for each of the five popped bubbles, so the tap on the idle bubble made no
    // sound. The whole round counts as one point.
    EXPECT_EQ(audio->PlayedClips().size(), 5u);
    RunGameLoop(world, platform, 45);  // the next round lights after a short pause
    EXPECT_EQ(board->LitRemaining(), 5);
}
