// The offscreen painter writes shapes, domes, text and sprites straight into its surface and
// keeps measured shapes for the next frame. Both shortcuts must leave the picture as the
// renderer's own drawing would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"
#include "engine/Platform.h"
#include "engine/SdlColor.h"
#include "engine/SdlPainter.h"
#include "engine/ShapeCoverage.h"
#include "engine/WrittenRows.h"

namespace {

constexpr int W = 240, H = 200;

// A surface and a software renderer with a painter on them, writing pixels itself or not.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;

    explicit Canvas(bool writePixels) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<SdlPainter>(renderer, writePixels ? surface : nullptr);
    }
    ~Canvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 At(int x, int y) {
        SDL_RenderFlush(renderer);
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
    }
};

int ChannelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

std::shared_ptr<Sprite> Checker(int size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "checker";
    sprite->width = sprite->height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned alpha = ((x / 4 + y / 4) % 2) ? 255 : static_cast<unsigned>(x * 255 / size);
            sprite->pixels.push_back(0x30C06000u | alpha);  // a green, partly see-through
        }
    return sprite;
}

// Every pixel opaque, in bands of colour (a backdrop's kind of picture).
std::shared_ptr<Sprite> OpaqueBands(int size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "bands";
    sprite->width = sprite->height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) sprite->pixels.push_back(((x * 10u) << 24) | ((200u - y * 7u) << 16) | ((x + y) * 5u << 8) | 0xFFu);
    return sprite;
}

std::vector<Vertex> Quad(Rect r, Color top, Color bottom) {
    Vector2 a{r.x, r.y}, b{r.x + r.w, r.y}, c{r.x + r.w, r.y + r.h}, d{r.x, r.y + r.h};
    return {{a, top, {}}, {b, top, {}}, {c, bottom, {}}, {a, top, {}}, {c, bottom, {}}, {d, bottom, {}}};
}

// A busy picture: every kind of drawing, opaque and see-through, at fractional places, some of
// it cut by nested clips and some hanging over the picture's edges. A turned picture is the pixel
// writer's own smooth turn, not the renderer's, so it is left out where the two are compared.
void Scene(Painter& p, const Sprite& sprite, float shift, bool turned = true) {
    p.Clear(Color(0.1f, 0.15f, 0.25f));
    p.FillTriangles(Quad({0, 0, W, H}, Color(0.3f, 0.2f, 0.5f), Color(0.9f, 0.5f, 0.6f)));
    p.FillTriangles(Quad({20, 20, 80, 60}, Color(1, 1, 1, 0.3f), Color(0, 0, 0, 0.6f)));
    p.FillRect({5.7f, 150.2f, 40.6f, 12.9f}, Color(0.2f, 0.9f, 0.4f));
    p.FillRect({-10, 170, 60, 50}, Color(1, 0, 0, 0.4f));
    p.FillRoundedRect({30.5f + shift, 30.25f, 120, 70}, 18, Color(1, 0.95f, 0.97f, 0.85f));
    p.StrokeRoundedRect({28 + shift, 28, 124, 74}, 20, 3, Color(0.4f, 0.3f, 0.6f));
    p.FillCircle({200.3f, 40.6f + shift}, 30, Color(0.2f, 0.6f, 1));
    p.StrokeCircle({200, 40}, 36, 2.5f, Color(1, 1, 0.6f, 0.7f));
    for (float r : {14.0f, 10.0f, 6.0f}) p.FillCircle({24, 24}, r, r == 10 ? Color(1, 1, 1) : Color(0.8f, 0.1f, 0.2f));
    p.FillPolygon({{120, 120}, {160, 110 + shift}, {190, 150}, {150, 140}, {130, 190}}, Color(1, 0.8f, 0.2f, 0.75f));
    p.DrawDome({70 + shift, 130}, 24, Color(0.7f, 0.6f, 1), 0.4f);
    p.DrawPressedDome({230, 190}, 20, Color(1, 0.5f, 0.6f, 0.6f), 0, 0.8f);
    p.DrawText("Pop 42", {100, 160}, 22, Color(1, 1, 0.3f, 0.9f));
    p.DrawText("edge", {-8, -4}, 18, Color(1, 1, 1));
    p.DrawSprite(sprite, {160.6f, 60.4f, 24, 24}, Color(1, 1, 1, 1));
    p.DrawSprite(sprite, {-6.5f, 80, 24, 24}, Color(1, 0.5f, 0.5f, 0.6f));
    p.DrawSprite(sprite, {100, 100, 48, 36}, Color(1, 1, 1, 0.8f));  // scaled
    p.DrawSprite(sprite, {8.5f, 118, 17, 13}, Color(0.6f, 1, 1, 0.9f));  // shrunk
    if (turned) p.DrawSprite(sprite, {40, 100, 24, 24}, Color(1, 1, 1), 30);
    const auto bands = OpaqueBands(24);
    p.DrawSprite(*bands, {210.4f, 100.7f, 24, 24});                        // opaque
    p.DrawSprite(*bands, {-5, 185, 24, 24}, Color(1, 0.6f, 0.8f, 0.7f));  // opaque, tinted, over two edges
    p.PushClip({50.5f, 40, 100, 90});
    p.FillCircle({60, 60}, 40, Color(0, 0, 0, 0.5f));
    p.PushClip({90, 20, 200, 60});  // only where both clips hold
    p.FillRect({0, 0, W, H}, Color(0.9f, 0.1f, 0.1f, 0.5f));
    p.DrawText("clip", {80, 60}, 30, Color(0, 1, 1));
    p.DrawDome({140, 90}, 26, Color(0.4f, 1, 0.6f), 1);
    p.DrawSprite(*std::make_shared<Sprite>(*Checker(24)), {135, 35, 24, 24});
    p.DrawSprite(*bands, {135, 60, 24, 24}, Color(0.5f, 1, 1));  // opaque, cut by both clips
    p.PopClip();
    p.FillPolygon({{40, 40}, {160, 60}, {60, 140}}, Color(0.2f, 0.2f, 1, 0.5f));
    p.PopClip();
    p.FillCircle({120, 100}, 3, Color(1, 1, 1, 0.02f));  // next to invisible
}

TEST(PixelWrite, MatchesTheRenderersOwnDrawing) {
    Canvas direct(true), renderer(false);
    ASSERT_TRUE(direct.painter->WritesPixels());
    ASSERT_FALSE(renderer.painter->WritesPixels());
    auto sprite = Checker(24);
    Scene(*direct.painter, *sprite, 0, false);
    Scene(*renderer.painter, *Checker(24), 0, false);

    int worst = 0, changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Uint32 a = direct.At(x, y), b = renderer.At(x, y);
            int d = ChannelDifference(a, b);
            EXPECT_LE(d, 3) << "at " << x << "," << y << std::hex << ": " << a << " vs " << b;
            if (d > 3 && ++changed > 20) return;  // enough said
            worst = std::max(worst, d);
        }
    RecordProperty("worst_channel_difference", worst);
    // Rings of one centre are different shapes: red, white, red from the middle out.
    for (auto [x, red] : {std::pair{24, true}, {32, false}, {36, true}}) {
        Uint32 pixel = direct.At(x, 24);
        EXPECT_EQ((pixel & 0xFF) < 0x80, red) << x << ": " << std::hex << pixel;
    }
}

// The pixel writer turns pictures itself, sampling smoothly: a turned copy lands where the
// renderer's does, and carries as much of each colour as the unturned copy (a turn keeps areas).
TEST(PixelWrite, TurnedPicturesLandWhereTheRendererPutsThem) {
    struct Weighed {
        double sum[3] = {0, 0, 0}, x = 0, y = 0, weight = 0;
    };
    auto weigh = [](Canvas& canvas) {
        Weighed w;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint32 p = canvas.At(x, y);
                double lit = 0;
                for (int k = 0; k < 3; ++k) {
                    w.sum[k] += (p >> (8 * k)) & 0xFF;
                    lit += (p >> (8 * k)) & 0xFF;
                }
                w.x += lit * x, w.y += lit * y, w.weight += lit;
            }
        return w;
    };
    auto sprite = Checker(24);
    auto draw = [&](Canvas& c, float degrees) {
        c.painter->Clear(Color(0, 0, 0));
        c.painter->DrawSprite(*sprite, {100.5f, 80.25f, 24, 24}, Color(1, 1, 1), degrees);
        c.painter->DrawSprite(*sprite, {30, 40, 16, 16}, Color(1, 0.5f, 0.5f, 0.7f), degrees);  // shrunk, tinted
    };
    Canvas unturned(true);
    draw(unturned, 0);
    const Weighed still = weigh(unturned);
    for (float degrees : {30.f, 90.f, 212.5f}) {
        SCOPED_TRACE(degrees);
        Canvas direct(true), renderer(false);
        draw(direct, degrees);
        draw(renderer, degrees);
        const Weighed a = weigh(direct), b = weigh(renderer);
        ASSERT_GT(b.weight, 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.sum[k] / still.sum[k], 1.0, 0.03) << "channel " << k;
        EXPECT_NEAR(a.x / a.weight, b.x / b.weight, 0.6);
        EXPECT_NEAR(a.y / a.weight, b.y / b.weight, 0.6);
    }
}

TEST(PixelWrite, NoDirectWritesOnAFormatItCannotTake) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlPainter painter(renderer, surface);
        EXPECT_FALSE(painter.WritesPixels());
        painter.Clear(Color(0, 0, 0));
        painter.FillRect({0, 0, 8, 16}, Color(1, 0, 0));
        SDL_RenderFlush(renderer);
        Uint8 r, g, b;
        SDL_GetRGB(static_cast<Uint32*>(surface->pixels)[2], surface->format, &r, &g, &b);
        EXPECT_EQ(r, 255);
        EXPECT_EQ(b, 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A picture placed at its native size plus rounding noise is copied at its native size, not
// squashed by a pixel.
TEST(PixelWrite, NativeSizeWithRoundingNoiseIsNativeSize) {
    Canvas exact(true), noisy(true);
    auto sprite = Checker(24);
    exact.painter->Clear(Color(0, 0, 0));
    noisy.painter->Clear(Color(0, 0, 0));
    exact.painter->DrawSprite(*sprite, {10, 10, 24, 24});
    noisy.painter->DrawSprite(*sprite, {10, 10, 23.996f, 24.004f});
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) differing += exact.At(x, y) != noisy.At(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(exact.At(33, 33) & 0xFFFFFF, 0u) << "the last column and row are drawn";
}

// A large picture (a board) drawn off its own size, as its squash does frame by frame, is scaled
// as it is copied from the one picture the painter keeps of it: no resized copy, no texture. It
// lands on the pixels the smooth resized copy covered and looks like it, a shade or two apart.
TEST(PixelWrite, ALargePictureOffItsSizeIsScaledFromItsOnePicture) {
    constexpr int SIDE = 300, OUT = 360;
    auto board = std::make_shared<Sprite>();
    board->name = "board";
    board->width = board->height = SIDE;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // A soft-edged round body with a gradient, a hole, and clear corners.
            const float d = std::hypot(x - 150.f, y - 150.f), hole = std::hypot(x - 100.f, y - 120.f);
            const float a = std::clamp(140 - d, 0.f, 3.f) / 3 * std::clamp((hole - 20) / 4, 0.f, 1.f);
            const unsigned r = 40 + x * 200 / SIDE, g = 220 - y * 180 / SIDE, b = (x + y) % 150 < 75 ? 60 : 180;
            board->pixels.push_back((r << 24) | (g << 16) | (b << 8) | static_cast<unsigned>(std::lround(a * 255)));
        }
    struct Target {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, OUT, OUT, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ~Target() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        Uint32 At(int x, int y) const { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x]; }
    };
    Target drawn;
    SdlPainter painter(drawn.renderer, drawn.surface);
    painter.Clear(Color(0.1f, 0.2f, 0.3f));
    painter.DrawSprite(*board, {10, 10, SIDE, SIDE});
    const size_t onePicture = painter.CachedSpriteBytes(*board);
    ASSERT_GT(onePicture, 0u);
    const struct {
        const char* name;
        Rect to;
    } sizes[] = {{"squashed", {20.6f, 14.2f, 291.7f, 296.4f}}, {"stretched", {3.3f, 7.9f, 317.2f, 309.5f}},
                 {"wider, lower", {5, 30.5f, 322, 284}}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        painter.Clear(Color(0.1f, 0.2f, 0.3f));
        painter.DrawSprite(*board, size.to, Color(1, 1, 1, 0.9f));
        SDL_RenderFlush(drawn.renderer);
        EXPECT_EQ(painter.CachedSpriteBytes(*board), onePicture) << "nothing kept beyond the one picture";

        // The smooth resized copy, the way a resized picture is made, copied at the same corner.
        const int w = static_cast<int>(size.to.w), h = static_cast<int>(size.to.h);
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(board->pixels.data(), SIDE, SIDE, 32, SIDE * 4, SDL_PIXELFORMAT_RGBA8888);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, to, nullptr), 0);
        const PixelPicture resized = PixelPicture::FromRgba(static_cast<const uint32_t*>(to->pixels), w, h, to->pitch / 4);
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        Target expected;
        PixelCanvas canvas(expected.surface);
        canvas.Clear(ToSdl(Color(0.1f, 0.2f, 0.3f)));
        canvas.Blit(resized, static_cast<int>(size.to.x), static_cast<int>(size.to.y), ToSdl(Color(1, 1, 1, 0.9f)));

        int most = 0, changedHere = 0, changedThere = 0;
        long total = 0;
        const Uint32 ground = expected.At(0, 0);
        for (int y = 0; y < OUT; ++y)
            for (int x = 0; x < OUT; ++x) {
                const int difference = ChannelDifference(drawn.At(x, y), expected.At(x, y));
                most = std::max(most, difference);
                total += difference;
                changedHere += drawn.At(x, y) != ground;
                changedThere += expected.At(x, y) != ground;
            }
        EXPECT_LE(most, 10);
        EXPECT_LE(static_cast<double>(total) / (OUT * OUT), 0.1) << "on average";
        EXPECT_NEAR(changedHere, changedThere, changedThere / 500) << "the same pixels covered";
    }
}

// A painter that has drawn many frames (shapes remembered, moved, recoloured and pushed out by
// a crowd of one-off shapes) draws the last frame exactly like a painter drawing it first.
TEST(PixelWrite, RememberedShapesDrawLikeFreshOnes) {
    Canvas warm(true), fresh(true);
    auto sprite = Checker(24);
    for (int frame = 0; frame < 6; ++frame) {
        Scene(*warm.painter, *sprite, static_cast<float>(frame % 3) * 0.5f);
        if (frame == 3)
            for (int i = 0; i < 400; ++i) warm.painter->FillCircle({i * 0.6f, 100}, 2 + i % 7, Color(1, 1, 1, 0.1f));
    }
    EXPECT_GT(warm.painter->CachedShapeCount(), 0u);
    EXPECT_LE(warm.painter->CachedShapeCount(), SdlPainter::SHAPE_CACHE_LIMIT);
    // The last frame, shift 1 (frame 5 % 3 * 0.5 = 1), in new colours for the remembered shapes.
    auto recoloured = [&](Painter& p) {
        Scene(p, *sprite, 1);
        p.FillRoundedRect({30.5f + 1, 30.25f, 120, 70}, 18, Color(0.1f, 0.8f, 0.3f, 0.5f));
        p.FillPolygon({{120, 120}, {160, 111}, {190, 150}, {150, 140}, {130, 190}}, Color(0, 0, 0));
    };
    recoloured(*warm.painter);
    recoloured(*fresh.painter);
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) differing += warm.At(x, y) != fresh.At(x, y);
    EXPECT_EQ(differing, 0);
    // The remembered shapes show in their new colours.
    Uint32 polygon = fresh.At(160, 135);
    EXPECT_EQ(polygon & 0xFFFFFF, 0u) << std::hex << polygon;
}

// A rounded shape is measured once where it sits within a pixel and moved into place, so a list
// scrolling by whole pixels paints its cells without measuring them again. Wherever it lands
// (across the output's edges, inside a clip, moved from where it was measured) it must cover the
// pixels the shape measured in place covers, and nothing else. Placed on 1/32 of a pixel, an edge
// moves by at most 1/64 of one: its pixels may land one or two coverage levels (of 64) away.
TEST(PixelWrite, MovedShapesCoverWhatTheShapeInPlaceCovers) {
    struct Shape {
        const char* name;
        Vector2 lo, hi;
        float radius, halfThickness;
        Rect clip;  // w == 0: none
    };
    const Shape shapes[] = {
        {"panel", {40.3f, 30.7f}, {120.6f, 90.1f}, 18, -1, {}},
        {"ring", {150.45f, 60.2f}, {150.45f, 60.2f}, 30, 1.5f, {}},
        {"over the top left corner", {-6.2f, -9.8f}, {20.1f, 12.3f}, 14, -1, {}},
        {"over the bottom right corner", {220.6f, 185.3f}, {250.2f, 210.9f}, 9, 2, {}},
        {"cut by a clip", {60.2f, 120.4f}, {160.7f, 170.3f}, 12, -1, {70.5f, 110, 60, 40}},
        {"only its fringe in the clip", {100.5f, 100.5f}, {100.5f, 100.5f}, 20, -1, {120.3f, 80, 40, 60}},
        {"wholly outside the clip", {30, 160}, {50, 170}, 8, -1, {100, 20, 60, 60}},
    };
    const Color color(0.9f, 0.4f, 0.2f, 0.8f);
    constexpr int TWO_LEVELS = 2 * 255 / ShapeCoverage::LEVELS;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Canvas painted(true), reference(true);
        // The painter has seen the same shape elsewhere first: a whole number of pixels away, so
        // this draw reuses that measurement.
        painted.painter->Clear(Color(0, 0, 0));
        painted.painter->FillRoundedRect({-300, -300, 10, 10}, 4, color);  // keeps the cache busy, shows nowhere
        auto draw = [&](Vector2 move) {
            const Vector2 lo = shape.lo + move, hi = shape.hi + move;
            const Rect rect{lo.x - shape.radius, lo.y - shape.radius, hi.x - lo.x + 2 * shape.radius, hi.y - lo.y + 2 * shape.radius};
            if (shape.halfThickness < 0) painted.painter->FillRoundedRect(rect, shape.radius, color);
            else painted.painter->StrokeRoundedRect(rect, shape.radius, 2 * shape.halfThickness, color);
        };
        draw({37, -23});
        painted.painter->Clear(Color(0, 0, 0));
        if (shape.clip.w > 0) painted.painter->PushClip(shape.clip);
        draw({0, 0});
        if (shape.clip.w > 0) painted.painter->PopClip();

        reference.painter->Clear(Color(0, 0, 0));
        PixelCanvas canvas(reference.surface);
        if (shape.clip.w > 0)
            canvas.SetClip(static_cast<int>(std::floor(shape.clip.x)), static_cast<int>(std::floor(shape.clip.y)),
                           static_cast<int>(std::ceil(shape.clip.x + shape.clip.w)), static_cast<int>(std::ceil(shape.clip.y + shape.clip.h)));
        std::vector<CoverageSpan> spans;
        ShapeCoverage::MeasureRounded(shape.lo, shape.hi, shape.radius, shape.halfThickness, {W, H}, spans);
        SDL_Color levels[ShapeCoverage::LEVELS + 1];
        for (int lv = 1; lv <= ShapeCoverage::LEVELS; ++lv) {
            levels[lv] = ToSdl(color);
            levels[lv].a = PixelBlend::ToByte(color.a * lv / ShapeCoverage::LEVELS);
        }
        canvas.FillSpans(spans, levels);

        int worst = 0, covered = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Uint32 a = painted.At(x, y), b = reference.At(x, y);
                worst = std::max(worst, ChannelDifference(a, b));
                covered += (b & 0xFFFFFF) != 0;
                if ((b & 0xFFFFFF) == 0 && ChannelDifference(a, b) > TWO_LEVELS)
                    ADD_FAILURE() << "painted outside the shape at " << x << "," << y;
            }
        EXPECT_LE(worst, TWO_LEVELS);
        EXPECT_EQ(covered == 0, std::string(shape.name) == "wholly outside the clip");
    }
}

// A window sends on only the rows the painter says it wrote, from each row's first written pixel
// to its last. Shapes filled span by span, cut by a clip and with a box left out, must say exactly that.
TEST(PixelWrite, FilledShapesNoteTheRowsTheyWrote) {
    Canvas painted(true);
    PixelCanvas canvas(painted.surface);
    canvas.Clear(SDL_Color{0, 0, 0, 255});
    WrittenRows rows(W, H);
    canvas.TakeWritten(rows);  // the clear is not what is looked at
    SDL_Color levels[ShapeCoverage::LEVELS + 1];
    for (int lv = 1; lv <= ShapeCoverage::LEVELS; ++lv) levels[lv] = {255, 255, 255, PixelBlend::ToByte(static_cast<float>(lv) / ShapeCoverage::LEVELS)};
    std::vector<CoverageSpan> ring, panel;
    ShapeCoverage::MeasureRounded({60.3f, 50.6f}, {60.3f, 50.6f}, 30, 2, {W, H}, ring);
    ShapeCoverage::MeasureRounded({110.2f, 90.7f}, {180.4f, 150.1f}, 16, -1, {W, H}, panel);
    canvas.SetClip(0, 30, W, H);
    canvas.FillSpans(ring, levels, 3, 0);
    canvas.ClearClip();
    const SDL_Rect hole{120, 100, 40, 30};
    canvas.FillSpans(panel, levels, 0, 0, &hole);
    canvas.TakeWritten(rows);

    int rowsWritten = 0;
    for (int y = 0; y < H; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < W; ++x)
            if ((painted.At(x, y) & 0xFFFFFF) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) {
            EXPECT_LE(rows.Right(y), rows.Left(y)) << "row " << y << " was not written";
            continue;
        }
        ++rowsWritten;
        EXPECT_EQ(rows.Left(y), first) << "row " << y;
        EXPECT_EQ(rows.Right(y), last + 1) << "row " << y;
    }
    EXPECT_GT(rowsWritten, 100);
    EXPECT_EQ(painted.At(130, 110) & 0xFFFFFF, 0u) << "the box left out stays as it was";
}

}  // namespace

// Texts are measured once per text, size and weight and remembered: what comes back must be what
// a painter that never measured anything says, for every size and weight asked in turn.
TEST(PixelWrite, RememberedTextSizesAreTheFreshOnes) {
    Canvas kept(true);
    if (!kept.painter->HasFont()) GTEST_SKIP() << "no font on this machine";
    struct Ask {
        const char* text;
        float pixels;
        bool bold;
    };
    const Ask asks[] = {{"Pop 42", 22, true}, {"Pop 42", 30, true}, {"Pop 42", 22, false}, {"Pop 42", 22.2f, true},
                        {"Pop\n42", 22, true}, {"Pop 4", 22, true}, {"Pop 42", 22, true}};
    for (int round = 0; round < 2; ++round)
        for (const Ask& ask : asks) {
            Canvas fresh(true);
            const Vector2 want = fresh.painter->MeasureText(ask.text, ask.pixels, ask.bold);
            const Vector2 got = kept.painter->MeasureText(ask.text, ask.pixels, ask.bold);
            EXPECT_EQ(got.x, want.x) << ask.text << " at " << ask.pixels << (ask.bold ? " bold" : "") << ", round " << round;
            EXPECT_EQ(got.y, want.y) << ask.text << " at " << ask.pixels << (ask.bold ? " bold" : "") << ", round " << round;
        }
    // The asks differ where it matters: a size or weight mixed up would show.
    EXPECT_NE(kept.painter->MeasureText("Pop 42", 22, true).x, kept.painter->MeasureText("Pop 42", 30, true).x);
    EXPECT_NE(kept.painter->MeasureText("Pop 42", 22, true).x, kept.painter->MeasureText("Pop 42", 22, false).x);
}
