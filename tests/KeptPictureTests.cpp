// The picture a frame shares with the last one is put aside once and brought back instead of
// being drawn again. Only the rows written over after it are kept: whatever writes them, the
// picture must come back exactly, and rows nothing writes over cost nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/AlphaPicture.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"

namespace {

constexpr int W = 64, H = 48;
constexpr size_t ROW_BYTES = W * sizeof(uint32_t);

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    PixelCanvas canvas{surface};
    Target() {
        for (int i = 0; i < W * H; ++i) Pixels()[i] = 0xFF000000u | (i * 2654435761u >> 8);
    }
    ~Target() { SDL_FreeSurface(surface); }
    uint32_t* Pixels() { return static_cast<uint32_t*>(surface->pixels); }
    std::vector<uint32_t> Picture() { return {Pixels(), Pixels() + W * H}; }
};

PixelPicture Blob(int size) {
    std::vector<uint32_t> argb(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t a = static_cast<uint32_t>((x + y) * 255 / (2 * size - 2));
            argb[static_cast<size_t>(y) * size + x] = (a << 24) | (a / 2 << 16) | (a << 8) | (a / 3);
        }
    return PixelPicture(std::move(argb), size, size);
}

}  // namespace

TEST(KeptPicture, ComesBackExactlyWhateverWroteOverIt) {
    const PixelPicture blob = Blob(12);
    const PixelPicture white(std::vector<uint32_t>(100, 0x80808080u), 10, 10);
    const auto coverage = AlphaPicture::FromWhite(white);
    const std::vector<uint32_t> opaque(8 * 8, 0x3366CCFFu);
    std::vector<SDL_Color> shades(ShapeCoverage::LEVELS + 1, SDL_Color{200, 40, 90, 180});
    const std::vector<CoverageSpan> spans = {{3, 20, 30, 2}, {1, 21, 40, 1}, {5, 22, 10, ShapeCoverage::LEVELS}};
    const struct {
        const char* what;
        std::function<void(PixelCanvas&, uint32_t*)> write;
    } writers[] = {
        {"a filled span", [](PixelCanvas& c, uint32_t*) { c.FillSpan(5, 2, 50, {10, 200, 30, 255}); }},
        {"a see-through span", [](PixelCanvas& c, uint32_t*) { c.FillSpan(47, 0, 64, {10, 200, 30, 90}); }},
        {"shape spans", [&](PixelCanvas& c, uint32_t*) { c.FillSpans(spans, shades.data(), 4, 3); }},
        {"a picture", [&](PixelCanvas& c, uint32_t*) { c.Blit(blob, 30, 30, {255, 255, 255, 255}); }},
        {"text", [&](PixelCanvas& c, uint32_t*) { c.Blit(*coverage, -3, 40, {255, 220, 0, 255}); }},
        {"an opaque picture", [&](PixelCanvas& c, uint32_t*) { c.BlitOpaqueRgba(opaque.data(), 8, 8, 50, 10, {255, 255, 255, 255}); }},
        {"a turned picture", [&](PixelCanvas& c, uint32_t*) { c.BlitTurned(blob, 20, 12, 12, 12, 35, {255, 255, 255, 255}); }},
        {"the renderer, after marking its box", [](PixelCanvas& c, uint32_t* pixels) {
             c.MarkWritten(-4, 15, 20, 18);
             for (int y = 15; y < 18; ++y) pixels[y * W + 2] = 0xFFFF00FFu;
         }},
        {"a clear", [](PixelCanvas& c, uint32_t*) { c.Clear({1, 2, 3, 255}); }},
    };
    for (const auto& writer : writers) {
        Target t;
        EXPECT_FALSE(t.canvas.RestorePicture()) << "nothing was put aside yet";
        t.canvas.KeepPicture();
        const std::vector<uint32_t> kept = t.Picture();
        // Written over, brought back, written over again (with the rows kept the first time),
        // brought back again.
        for (int round = 0; round < 2; ++round) {
            writer.write(t.canvas, t.Pixels());
            if (round == 0) {
                EXPECT_NE(t.Picture(), kept) << writer.what << " wrote nothing";
            } else {
                t.canvas.FillSpan(1, 0, 8, {0, 0, 0, 255});
            }
            ASSERT_TRUE(t.canvas.RestorePicture());
            EXPECT_EQ(t.Picture(), kept) << writer.what << ", round " << round;
        }
    }
}

TEST(KeptPicture, KeepsOnlyTheRowsWrittenOver) {
    Target t;
    t.canvas.KeepPicture();
    EXPECT_EQ(t.canvas.KeptBytes(), 0u);
    for (int y = 10; y < 15; ++y) t.canvas.FillSpan(y, 0, 4, {255, 0, 0, 255});
    t.canvas.FillSpan(12, 20, 30, {0, 255, 0, 255});  // a row kept once
    EXPECT_EQ(t.canvas.KeptBytes(), 5 * ROW_BYTES);
    t.canvas.FillSpan(30, 70, 90, {0, 255, 0, 255});  // wholly beside the canvas: nothing written
    EXPECT_EQ(t.canvas.KeptBytes(), 5 * ROW_BYTES);

    // A new picture put aside keeps only the rows written over after it.
    t.canvas.KeepPicture();
    t.canvas.FillSpan(30, 0, 4, {0, 0, 255, 255});
    t.canvas.FillSpan(31, 0, 4, {0, 0, 255, 255});
    EXPECT_EQ(t.canvas.KeptBytes(), 2 * ROW_BYTES);
    // Once it will not be brought back, nothing more is kept, not even a whole picture cleared.
    t.canvas.ForgetPicture();
    t.canvas.Clear({9, 9, 9, 255});
    EXPECT_EQ(t.canvas.KeptBytes(), 2 * ROW_BYTES);
    EXPECT_FALSE(t.canvas.RestorePicture());
}
