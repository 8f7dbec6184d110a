// Text runs are kept as their coverage alone. Copied, they must land exactly as their
// premultiplied pictures did, at every tint and wherever a clip or an edge cuts them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/AlphaPicture.h"
#include "engine/FontLibrary.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"
#include "engine/TextCache.h"

namespace {

constexpr int W = 64, H = 48;

// White wherever it shows, with soft edges, a hole and an opaque middle, like a glyph.
PixelPicture WhiteShape(int w, int h) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            uint32_t a = edge >= 4 ? 255u : static_cast<uint32_t>(edge * 60 + (x * 7 + y * 3) % 20);
            if (x > w / 3 && x < w / 2 && y > h / 3 && y < h / 2) a = 0;
            argb[static_cast<size_t>(y) * w + x] = a * 0x01010101u;
        }
    return PixelPicture(std::move(argb), w, h);
}

// A surface with a busy background for the copy to blend over.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    PixelCanvas canvas{surface};
    Target() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Pixels()[y * W + x] = 0xFF000000u | (x * 4u << 16) | (y * 5u << 8) | ((x ^ y) & 0xFFu);
    }
    ~Target() { SDL_FreeSurface(surface); }
    uint32_t* Pixels() { return static_cast<uint32_t*>(surface->pixels); }
};

}  // namespace

TEST(AlphaPicture, CopiesExactlyAsItsPremultipliedPicture) {
    const PixelPicture picture = WhiteShape(30, 20);
    const auto coverage = AlphaPicture::FromWhite(picture);
    ASSERT_TRUE(coverage);
    EXPECT_EQ(coverage->Expanded().argb, picture.argb);
    struct Case {
        SDL_Color tint;
        int x, y;
        bool clipped;
    };
    const Case cases[] = {
        {{255, 255, 255, 255}, 10, 10, false},  // untinted: the opaque middle is copied whole
        {{255, 200, 40, 255}, 10, 10, false},   // coloured text
        {{90, 255, 160, 140}, 17, 9, false},    // coloured and see-through
        {{255, 255, 255, 255}, -7, -5, false},  // over the top left edges
        {{30, 60, 255, 200}, 45, 35, false},    // over the bottom right edges
        {{255, 255, 255, 255}, 12, 8, true},    // cut by a clip
        {{200, 100, 50, 90}, 12, 8, true},
    };
    for (const Case& c : cases) {
        Target premultiplied, alpha;
        if (c.clipped) {
            premultiplied.canvas.SetClip(20, 12, 35, 22);
            alpha.canvas.SetClip(20, 12, 35, 22);
        }
        premultiplied.canvas.Blit(picture, c.x, c.y, c.tint);
        alpha.canvas.Blit(*coverage, c.x, c.y, c.tint);
        int differing = 0;
        for (int i = 0; i < W * H; ++i) differing += premultiplied.Pixels()[i] != alpha.Pixels()[i];
        EXPECT_EQ(differing, 0) << "at " << c.x << "," << c.y << " tint alpha " << int(c.tint.a);
        WrittenRows a(W, H), b(W, H);
        premultiplied.canvas.TakeWritten(a);
        alpha.canvas.TakeWritten(b);
        EXPECT_EQ(a.Box().x, b.Box().x);
        EXPECT_EQ(a.Box().w, b.Box().w);
        EXPECT_EQ(a.Pixels(), b.Pixels());
    }
}

TEST(AlphaPicture, OnlyAPictureWhiteWhereverItShowsIsKeptAsCoverage) {
    PixelPicture picture = WhiteShape(8, 8);
    ASSERT_TRUE(AlphaPicture::FromWhite(picture));
    picture.argb[9] = 0x80804080u;  // one see-through pixel of colour
    EXPECT_FALSE(AlphaPicture::FromWhite(picture));

    FontLibrary fonts;
    TTF_Font* font = fonts.Font(40, true);
    if (!font) GTEST_SKIP() << "no font on this machine";
    TextCache cache(nullptr, true);
    const TextCache::Run* run = cache.Get("Pop 42", 40, true, font);
    ASSERT_TRUE(run);
    ASSERT_TRUE(run->coverage);
    EXPECT_FALSE(run->picture);
    // A quarter of the premultiplied picture's pixel bytes, with its rows besides.
    const size_t premultiplied = static_cast<size_t>(run->width) * run->height * 4;
    EXPECT_LT(cache.Bytes(), premultiplied / 3);
}
