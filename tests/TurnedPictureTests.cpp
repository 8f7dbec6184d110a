// Pictures drawn turned by the game's own pixel writer (the spin wheel, the prizes on it) and
// pictures painted once from shapes: a quarter turn moves pixels without changing them, see-through
// edges stay premultiplied, nothing lands outside the clip or the surface, and a painted picture
// put back in place looks like its shapes drawn directly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "art/SunRays.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"
#include "engine/Scene.h"
#include "engine/SdlPainter.h"
#include "engine/World.h"

namespace {

int ChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// A lopsided premultiplied picture (no two quarter turns alike), see-through in places.
PixelPicture Lopsided(int size) {
    std::vector<uint32_t> argb;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t a = x < size / 4 ? 255u : static_cast<uint32_t>(60 + (x * 7 + y * 13) % 190);
            const uint32_t r = a * static_cast<uint32_t>(x) / static_cast<uint32_t>(size - 1);
            const uint32_t g = a * static_cast<uint32_t>(y) / static_cast<uint32_t>(size - 1);
            const uint32_t b = (x + y) % 3 == 0 ? a : a / 3;
            argb.push_back(a << 24 | r << 16 | g << 8 | b);
        }
    return PixelPicture(argb.data(), size, size, size);
}

// An ARGB surface with a guard band of `guard` pixels of `sentinel` all round it, in one block of
// memory: a write past any edge of the surface lands in the band.
struct GuardedSurface {
    int w, h, guard;
    std::vector<uint32_t> memory;
    SDL_Surface* surface = nullptr;
    GuardedSurface(int width, int height, int g, uint32_t sentinel, uint32_t inside)
        : w(width), h(height), guard(g), memory(static_cast<size_t>((width + 2 * g) * (height + 2 * g)), sentinel) {
        for (int y = 0; y < h; ++y) std::fill_n(&memory[Index(0, y)], w, inside);
        surface = SDL_CreateRGBSurfaceWithFormatFrom(&memory[Index(0, 0)], w, h, 32, (w + 2 * g) * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    ~GuardedSurface() { SDL_FreeSurface(surface); }
    size_t Index(int x, int y) const { return static_cast<size_t>((y + guard) * (w + 2 * guard) + (x + guard)); }
    uint32_t At(int x, int y) const { return memory[Index(x, y)]; }
};

// The same with a see-through middle (a ring), which a turned copy does not visit.
PixelPicture Ring(int size) {
    PixelPicture solid = Lopsided(size);
    std::vector<uint32_t> argb = solid.argb;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5f - size / 2.f, y + 0.5f - size / 2.f) < size * 0.3f) argb[static_cast<size_t>(y * size + x)] = 0;
    return PixelPicture(argb.data(), size, size, size);
}

TEST(TurnedPicture, QuarterTurnsMoveEveryPixelUnchanged) {
    constexpr int SIZE = 16, OUT = 40;
    // Centred on a pixel corner, so every output pixel's centre falls on a picture pixel's centre.
    const float centre = 20;
    ASSERT_GT(Ring(SIZE).clearMiddle, 3.f) << "the ring's middle is known to be clear";
    for (const PixelPicture& picture : {Lopsided(SIZE), Ring(SIZE)}) {
        for (int degrees : {0, 90, 180, 270, -90, 450}) {
            SCOPED_TRACE(testing::Message() << degrees << (picture.clearMiddle > 0 ? " ring" : ""));
            GuardedSurface out(OUT, OUT, 4, 0, 0);
            PixelCanvas canvas(out.surface);
            canvas.BlitTurned(picture, centre, centre, SIZE, SIZE, static_cast<float>(degrees), SDL_Color{255, 255, 255, 255});
            const int quarter = ((degrees / 90) % 4 + 4) % 4;
            int worst = 0;
            for (int y = 0; y < OUT; ++y)
                for (int x = 0; x < OUT; ++x) {
                    // Turned clockwise on screen: the picture pixel that lands here, found by turning back.
                    const int dx = x - 20, dy = y - 20;  // offsets of the pixel's top-left from the centre
                    int sx = dx, sy = dy;
                    if (quarter == 1) sx = dy, sy = -dx - 1;
                    if (quarter == 2) sx = -dx - 1, sy = -dy - 1;
                    if (quarter == 3) sx = -dy - 1, sy = dx;
                    sx += SIZE / 2, sy += SIZE / 2;
                    const bool inside = sx >= 0 && sy >= 0 && sx < SIZE && sy < SIZE;
                    const uint32_t want = inside ? picture.argb[static_cast<size_t>(sy * SIZE + sx)] : 0u;
                    worst = std::max(worst, ChannelDifference(out.At(x, y), want));
                }
            EXPECT_LE(worst, 1);
        }
    }
}

TEST(TurnedPicture, SeeThroughEdgesStayPremultiplied) {
    // Half-transparent orange, premultiplied, with a hard edge the turn must smooth.
    constexpr int SIZE = 24;
    const uint32_t half = 0x80u << 24 | 0x80u << 16 | 0x40u << 8 | 0x10u;
    std::vector<uint32_t> argb(SIZE * SIZE, half);
    const PixelPicture picture(argb.data(), SIZE, SIZE, SIZE);
    for (float degrees : {17.f, 30.f, 45.f, 200.5f}) {
        SCOPED_TRACE(degrees);
        GuardedSurface out(48, 48, 2, 0, 0);
        PixelCanvas canvas(out.surface);
        canvas.BlitTurned(picture, 24.3f, 23.8f, SIZE, SIZE, degrees, SDL_Color{255, 255, 255, 255});
        int partial = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const uint32_t p = out.At(x, y);
                const uint32_t a = p >> 24;
                ASSERT_LE(a, 0x80u) << x << "," << y;
                for (int shift : {0, 8, 16}) ASSERT_LE((p >> shift) & 0xFF, a) << x << "," << y << std::hex << " " << p;
                partial += a > 0 && a < 0x80;
            }
        EXPECT_GT(partial, 40) << "the turned edge is smoothed";
        EXPECT_LE(ChannelDifference(out.At(24, 24), half), 1) << "the middle keeps its colour";
    }
}

TEST(TurnedPicture, NeverWritesOutsideTheClipOrTheSurface) {
    constexpr uint32_t SENTINEL = 0xFF123456u, INSIDE = 0xFF000000u;
    const PixelPicture picture = Lopsided(30);
    struct Case {
        float x, y, w, h, degrees;
    };
    // Hanging over every edge of the surface and of the clip, turned, stretched and shrunk, and
    // far off or stretched far beyond the picture.
    const Case cases[] = {{0, 0, 30, 30, 33},     {60, 0, 30, 30, 120},  {0, 50, 45, 20, 250},
                          {60, 50, 30, 30, 10},   {30, 25, 90, 90, 45},  {-20, -20, 30, 30, 300},
                          {85, 70, 12, 12, 75.5f}, {30, 25, 8, 40, 91},  {3e9f, 25, 30, 30, 45},
                          {30, 25, 3e9f, 3e9f, 89.9999f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.degrees);
        GuardedSurface out(60, 50, 8, SENTINEL, INSIDE);
        PixelCanvas canvas(out.surface);
        canvas.SetClip(10, 8, 45, 40);
        canvas.BlitTurned(picture, c.x, c.y, c.w, c.h, c.degrees, SDL_Color{255, 200, 255, 230});
        for (int y = -out.guard; y < out.h + out.guard; ++y)
            for (int x = -out.guard; x < out.w + out.guard; ++x) {
                const bool inSurface = x >= 0 && y >= 0 && x < out.w && y < out.h;
                const bool inClip = x >= 10 && x < 45 && y >= 8 && y < 40;
                if (inClip) continue;
                ASSERT_EQ(out.At(x, y), inSurface ? INSIDE : SENTINEL) << x << "," << y;
            }
    }
    // The clip itself is drawn into.
    GuardedSurface out(60, 50, 8, SENTINEL, INSIDE);
    PixelCanvas canvas(out.surface);
    canvas.SetClip(10, 8, 45, 40);
    canvas.BlitTurned(picture, 30, 25, 90, 90, 45, SDL_Color{255, 255, 255, 255});
    EXPECT_NE(out.At(30, 25), INSIDE);
}

// A surface and a software renderer with a pixel-writing painter on them.
struct Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    Canvas(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        painter = std::make_unique<SdlPainter>(renderer, surface);
    }
    ~Canvas() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

void Backdrop(Painter& p) {
    p.Clear(Color(0.15f, 0.2f, 0.35f));
    p.FillRect({0, 30, 80, 20}, Color(0.9f, 0.8f, 0.2f));
}

// Overlapping shapes, opaque and see-through, at fractional places: what a wheel face is made of.
void Shapes(Painter& p, Vector2 at) {
    p.FillCircle({at.x + 30, at.y + 30}, 26.4f, Color(1, 0.4f, 0.4f));
    p.FillPolygon({{at.x + 30, at.y + 30}, {at.x + 55.3f, at.y + 12}, {at.x + 50, at.y + 52.7f}}, Color(0.3f, 0.9f, 0.7f, 0.8f));
    p.FillCircle({at.x + 18.6f, at.y + 20.2f}, 7, Color(1, 1, 1, 0.35f));
    p.StrokeCircle({at.x + 30, at.y + 30}, 22, 2.5f, Color(1, 1, 1, 0.9f));
}

TEST(PaintedPicture, PutBackInPlaceLooksLikeItsShapes) {
    Canvas direct(80, 80), painted(80, 80);
    Backdrop(*direct.painter);
    Shapes(*direct.painter, {10, 10});
    Backdrop(*painted.painter);
    SpritePtr picture = painted.painter->PaintPicture("test shapes", 60, 60, [](Painter& layer) { Shapes(layer, {0, 0}); });
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 60);
    EXPECT_EQ(picture->pixels[0], 0u) << "a painted picture starts transparent";
    painted.painter->DrawSprite(*picture, {10, 10, 60, 60});
    int worst = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) worst = std::max(worst, ChannelDifference(direct.At(x, y), painted.At(x, y)));
    EXPECT_LE(worst, 2);
}

TEST(PaintedPicture, OnlyPaintersThatWritePixelsPaintPictures) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        SdlPainter painter(renderer, surface);
        ASSERT_FALSE(painter.WritesPixels());
        EXPECT_EQ(painter.PaintPicture("x", 8, 8, [](Painter&) {}), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The wheel hides the middle of its glow: leaving that middle out changes nothing on screen
// while both are opaque.
TEST(SunRaysBehindTheWheel, HiddenMiddleLooksTheSameUnderAnOpaqueWheel) {
    World world;
    SunRays* rays = nullptr;
    world.BuildScene("glow", [&](Scene& s) {
        GameObject* glow = s.CreateObject("Glow");
        glow->transform.isRect = true;
        glow->transform.sizeDelta = {180, 180};  // centred on the canvas middle, (540, 960)
        rays = glow->AddComponent<SunRays>();
        rays->color = Color{1, 0.86f, 0.45f, 0.55f};
    });
    DrawContext context;
    context.canvasOffset = {100 - 540, 100 - 960};  // the glow's centre at (100, 100)
    auto draw = [&](float hidden, float turn, bool withRays) {
        auto canvas = std::make_unique<Canvas>(200, 200);
        rays->hiddenMiddle = hidden;
        rays->transform().localEulerAngles = {0, 0, turn};
        Backdrop(*canvas->painter);
        if (withRays) rays->Draw(*canvas->painter, context);
        canvas->painter->FillCircle({100, 100}, 90 * 0.8f, Color(0.9f, 0.5f, 0.1f));  // the wheel
        return canvas;
    };
    for (float turn : {0.f, 13.7f}) {
        SCOPED_TRACE(turn);
        auto whole = draw(0, turn, true), cut = draw(0.75f, turn, true), none = draw(0, turn, false);
        int worst = 0, showing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                worst = std::max(worst, ChannelDifference(whole->At(x, y), cut->At(x, y)));
                showing += whole->At(x, y) != none->At(x, y);
            }
        EXPECT_LE(worst, 1);
        EXPECT_GT(showing, 1000) << "the rays show round the wheel";
    }
}

}  // namespace
