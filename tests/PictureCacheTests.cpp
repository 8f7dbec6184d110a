#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AlphaPicture.h"
#include "engine/Camera.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/PixelPicture.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/SdlPainter.h"
#include "engine/ShapeCache.h"
#include "engine/Text.h"
#include "engine/TextCache.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

namespace {

// A shape whose spans take about a quarter of the cache's byte budget.
constexpr size_t QUARTER_SPANS = ShapeCache::BYTE_LIMIT / 4 / sizeof(CoverageSpan);

// Asks for shape `id`; true when it had to be measured (it was not kept).
bool Measured(ShapeCache& cache, float id, size_t spans = QUARTER_SPANS) {
    bool measured = false;
    cache.Get({id}, [&](std::vector<CoverageSpan>& out) {
        measured = true;
        out.assign(spans, CoverageSpan{0, 0, 1, 1});
    });
    return measured;
}

// Asks for shape `id` until it is kept (a shape is kept from its second ask on).
void Keep(ShapeCache& cache, float id, size_t spans = QUARTER_SPANS) {
    ASSERT_TRUE(Measured(cache, id, spans));
    ASSERT_TRUE(Measured(cache, id, spans));
}

// Asks for `count` shapes never asked for before nor again (ids from `first` on).
void AskOneOffs(ShapeCache& cache, uint64_t count, float first = 1e6f) {
    for (uint64_t i = 0; i < count; ++i) ASSERT_TRUE(Measured(cache, first + static_cast<float>(i), 4));
}

}  // namespace

TEST(PictureCacheTest, ShapesOverTheByteBudgetDropTheLeastRecentlyUsed) {
    ShapeCache cache;
    for (float id : {1.f, 2.f, 3.f}) Keep(cache, id);
    EXPECT_FALSE(Measured(cache, 1));  // kept, and now the most recent
    // A fourth and a fifth shape pass the budget: the two used longest ago go, oldest first.
    Keep(cache, 4);
    Keep(cache, 5);
    EXPECT_LE(cache.Bytes(), ShapeCache::BYTE_LIMIT);
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_FALSE(Measured(cache, 1));
    EXPECT_FALSE(Measured(cache, 5));
    EXPECT_TRUE(Measured(cache, 2));  // dropped: measured again
    // One shape larger than the whole budget is still kept while it is the only one.
    Keep(cache, 6, 2 * ShapeCache::BYTE_LIMIT / sizeof(CoverageSpan));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_FALSE(Measured(cache, 6, 0));
}

TEST(PictureCacheTest, AShapeIsKeptOnlyOnceAskedForAgain) {
    ShapeCache cache;
    // A crowd of shapes asked for once (a tween's every step) keeps nothing, and each one is
    // handed back as measured all the same.
    for (int i = 0; i < 3000; ++i) {
        const auto& spans = cache.Get({100.f + static_cast<float>(i)}, [&](std::vector<CoverageSpan>& out) {
            out.assign(static_cast<size_t>(1 + i % 5), CoverageSpan{i, 0, 1, 1});
        });
        ASSERT_EQ(spans.size(), static_cast<size_t>(1 + i % 5));
        ASSERT_EQ(spans.front().y, i);
    }
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    // Asked for a second time, a shape is measured once more and kept from then on, one-off
    // shapes or not.
    EXPECT_TRUE(Measured(cache, 1));
    EXPECT_TRUE(Measured(cache, 1));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_GT(cache.Bytes(), QUARTER_SPANS * sizeof(CoverageSpan));
    AskOneOffs(cache, 500);
    EXPECT_FALSE(Measured(cache, 1));
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(PictureCacheTest, AKeptShapeNotAskedForAWhileIsLetGo) {
    ShapeCache cache;
    Keep(cache, 1);
    Keep(cache, 2);
    // Shape 2 is asked for now and then; shape 1 never again.
    for (int round = 0; round < 4; ++round) {
        AskOneOffs(cache, ShapeCache::FORGET_AFTER / 2, 1e6f + static_cast<float>(round * ShapeCache::FORGET_AFTER));
        ASSERT_FALSE(Measured(cache, 2)) << round;
    }
    EXPECT_EQ(cache.Count(), 1u);
    // Still kept when asked for again FORGET_AFTER asks later; let go one ask after that.
    AskOneOffs(cache, ShapeCache::FORGET_AFTER - 1, 1e7f);
    EXPECT_FALSE(Measured(cache, 2));
    AskOneOffs(cache, ShapeCache::FORGET_AFTER, 1.2e7f);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(Measured(cache, 2));
}

TEST(PictureCacheTest, TextRunsOverTheByteBudgetDropTheLeastRecentlyUsed) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Font(120, true);
    if (!font) GTEST_SKIP() << "no font on this machine";
    TextCache cache(nullptr, true);
    // Without a font a run comes back only when it is kept (and counts as used).
    auto kept = [&](const std::string& line) { return cache.Get(line, 120, true, nullptr) != nullptr; };
    ASSERT_TRUE(cache.Get("Drawn once", 120, true, font));
    ASSERT_TRUE(cache.Get("Kept in use", 120, true, font));
    constexpr int LINES = 40;  // a large run is over half a megabyte: far past the budget
    for (int i = 0; i < LINES; ++i) {
        ASSERT_TRUE(kept("Kept in use"));  // used every time: always the most recent
        ASSERT_TRUE(cache.Get("Large line of text " + std::to_string(i), 120, true, font));
        EXPECT_LE(cache.Bytes(), TextCache::BYTE_LIMIT);
    }
    EXPECT_LT(cache.Count(), static_cast<size_t>(LINES));
    EXPECT_TRUE(kept("Kept in use"));
    EXPECT_TRUE(kept("Large line of text " + std::to_string(LINES - 1)));
    EXPECT_FALSE(kept("Large line of text 0"));
    EXPECT_FALSE(kept("Drawn once"));
}

TEST(PictureCacheTest, ATextRunNotAskedForAWhileIsLetGo) {
    FontLibrary fonts;
    TTF_Font* font = fonts.Font(30, true);
    if (!font) GTEST_SKIP() << "no font on this machine";
    TextCache cache(nullptr, true);
    // A clock's reading is shown for a moment; the score beside it stays.
    ASSERT_TRUE(cache.Get("05.98", 30, true, font));
    ASSERT_TRUE(cache.Get("Score", 30, true, font));
    auto askForScore = [&](uint64_t times) {
        for (uint64_t i = 0; i < times; ++i) ASSERT_TRUE(cache.Find("Score", 30, true));
    };
    askForScore(TextCache::FORGET_AFTER - 2);
    EXPECT_TRUE(cache.Find("05.98", 30, true)) << "kept FORGET_AFTER asks on";
    askForScore(TextCache::FORGET_AFTER);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_FALSE(cache.Find("05.98", 30, true)) << "let go after one more";
    EXPECT_EQ(cache.Count(), 1u);
    // What is left is the score's run alone (an ask for what is not kept counts too).
    const size_t scoreBytes = cache.Bytes();
    EXPECT_GT(scoreBytes, 0u);
    for (uint64_t i = 0; i < TextCache::FORGET_AFTER + 1; ++i) EXPECT_FALSE(cache.Find("absent", 30, true));
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

namespace {

// A white label on a dark screen, drawn offscreen at 540x960.
struct LabelWorld {
    HeadlessPlatform platform{540, 960};
    World world;
    Text* label = nullptr;

    LabelWorld() {
        Scene* scene = world.BuildScene("Label", [](Scene& s) {
            s.CreateObject("Main Camera")->AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
        });
        GameObject* o = scene->CreateObject("Score");
        o->transform.isRect = true;
        o->transform.sizeDelta = {500, 200};
        label = o->AddComponent<Text>();
        label->text = "12,480";
        label->fontSize = 60;
        label->color = Color(1, 1, 1);
        world.Service<WorldRenderer>().Attach(&platform.painter());
    }
    SdlPainter& painter() { return static_cast<SdlPainter&>(platform.painter()); }
    void DrawAtScale(float scale) {
        label->transform().localScale = {scale, scale, 1};
        world.Step(1.0f / 60);
    }
    // Columns from the first to the last lit one along the label's middle rows.
    int LitWidth() {
        int first = 540, last = -1;
        for (int y = 440; y < 520; y += 2)
            for (int x = 0; x < 540; ++x)
                if (platform.ReadPixel(x, y).r > 0.5f) first = std::min(first, x), last = std::max(last, x);
        return last - first + 1;
    }
};

}  // namespace

TEST(PictureCacheTest, TextGrowingThroughFortySizesIsDrawnFromAFewRuns) {
    LabelWorld w;
    if (!w.painter().HasFont()) GTEST_SKIP() << "no font on this machine";
    w.DrawAtScale(1);
    const int settledWidth = w.LitWidth();
    const size_t settledRuns = w.painter().CachedTextCount();
    ASSERT_GT(settledWidth, 100);
    for (int i = 1; i <= 40; ++i) w.DrawAtScale(1 + i * 0.01f);  // a pulse to 1.4 times the size
    EXPECT_LE(w.painter().CachedTextCount(), settledRuns + 3);
    // Drawn at the size of the moment all the same.
    EXPECT_NEAR(w.LitWidth(), settledWidth * 1.4f, settledWidth * 0.04f);
    w.DrawAtScale(1.13f);
    const int scaledWidth = w.LitWidth();
    EXPECT_NEAR(scaledWidth, settledWidth * 1.13f, settledWidth * 0.04f);
    // Come to rest, it is set at its own size again: one more run, the same box.
    const size_t movingRuns = w.painter().CachedTextCount();
    w.DrawAtScale(1.13f);
    EXPECT_EQ(w.painter().CachedTextCount(), movingRuns + 1);
    EXPECT_NEAR(w.LitWidth(), scaledWidth, 3);
}

TEST(PictureCacheTest, TextOnceSetAndMeasuredNeedsNoFontAgainInAnyNumberOfSizes) {
    HeadlessPlatform platform(540, 960);
    auto& painter = static_cast<SdlPainter&>(platform.painter());
    if (!painter.HasFont()) GTEST_SKIP() << "no font on this machine";
    const int sizes = 12;
    auto screen = [&] {
        for (int i = 0; i < sizes; ++i) {
            const float px = 14.f + 3.f * static_cast<float>(i);
            const bool bold = i % 2 == 1;
            const std::string label = "Size " + std::to_string(i);
            painter.MeasureText(label, px, bold);
            painter.DrawText(label, {10, 10.f + 30.f * static_cast<float>(i)}, px, Color(1, 1, 1), TextAlign::Left, bold);
            painter.DrawText("Two\nlines", {300, 10.f + 30.f * static_cast<float>(i)}, px, Color(1, 1, 1), TextAlign::Left, bold);
        }
    };
    screen();
    const int opened = painter.FontsOpened();
    EXPECT_GE(opened, sizes);
    screen();
    screen();
    EXPECT_EQ(painter.FontsOpened(), opened) << "the same screen again opened a font";
    // A line not set before is set in its font, set to its size again.
    painter.DrawText("New words", {10, 900}, 14, Color(1, 1, 1));
    EXPECT_EQ(painter.FontsOpened(), opened + 1);
}

// Each weight has one face, set to whichever size is asked for: a line set in a size the face
// comes back to is drawn and measured exactly as by a face opened at that size alone.
TEST(PictureCacheTest, AFaceSetBackToASizeSetsTextAsOneOpenedAtThatSize) {
    const std::string line = "AVAWaTo 1/30 \u2713";  // kerned pairs and a sign
    struct Set {
        int width = 0, height = 0, measured = 0, lineSkip = 0;
        std::vector<uint32_t> pixels;
        bool operator==(const Set&) const = default;
    };
    auto set = [&](FontLibrary& fonts, int px, bool bold) {
        Set out;
        TTF_Font* font = fonts.Font(static_cast<float>(px), bold);
        if (!font) return out;
        int h = 0;
        TTF_SizeUTF8(font, line.c_str(), &out.measured, &h);
        out.lineSkip = fonts.LineSkip(static_cast<float>(px), bold);
        TextCache cache(nullptr, true);
        if (const TextCache::Run* run = cache.Get(line, px, bold, font)) {
            out.width = run->width;
            out.height = run->height;
            out.pixels = run->coverage ? run->coverage->ExpandedPixels() : run->picture->argb;
        }
        return out;
    };
    FontLibrary shared;
    if (!shared.Font(16, false)) GTEST_SKIP() << "no font on this machine";
    const std::pair<int, bool> sizes[] = {{40, true}, {14, false}, {75, true}, {23, false}, {40, true}, {14, false}, {29, true}};
    for (const auto& [px, bold] : sizes) {
        FontLibrary fresh;
        const Set alone = set(fresh, px, bold);
        ASSERT_GT(alone.width, 0);
        EXPECT_TRUE(set(shared, px, bold) == alone) << px << " px" << (bold ? " bold" : "");
    }
}
