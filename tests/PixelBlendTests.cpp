// See-through fills and copies blend whole rows at once, several pixels per step where the
// processor allows: every row length must come out exactly as one pixel at a time would, and stop
// at its end. A shaded copy's row is shaded four pixels at a time, each value exactly as one at a
// time would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/PixelBlend.h"
#include "engine/ShadeTable.h"

using PixelBlend::Over;
using PixelBlend::Premultiply;
using PixelBlend::Scale;

namespace {

constexpr uint32_t PAST_THE_END = 0x12345678u;
constexpr int LENGTHS[] = {1, 3, 8, 15, 16, 17, 23, 24, 31, 63};

// A spread of colours and alphas (black, white and nothing among them), the same every run.
std::vector<uint32_t> Pixels(uint32_t seed, bool premultiplied) {
    std::vector<uint32_t> pixels(64);
    for (uint32_t& px : pixels) {
        seed = seed * 1664525u + 1013904223u;
        px = premultiplied ? Premultiply(seed) : seed;
    }
    pixels[0] = 0;
    pixels[1] = 0xFFFFFFFFu;
    pixels[2] = 0xFF000000u;
    return pixels;
}

// `blend` run on the first n pixels of `under` (with one more after them), for every length.
template <typename Blend, typename Expected>
void CheckEveryLength(const std::vector<uint32_t>& under, Blend blend, Expected expected) {
    for (int n : LENGTHS) {
        std::vector<uint32_t> row(under.begin(), under.begin() + n);
        row.push_back(PAST_THE_END);
        blend(row.data(), n);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(row[i], expected(i)) << std::hex << "over " << under[i] << std::dec << ", pixel " << i << " of " << n;
        EXPECT_EQ(row[n], PAST_THE_END) << "a row of " << n << " pixels was written past its end";
    }
}

}  // namespace

TEST(PixelBlend, RowFillsBlendEveryPixelAsOneAtATimeWould) {
    const std::vector<uint32_t> under = Pixels(12345, false);
    const uint32_t colours[] = {
        Premultiply(0x01FF0000u), Premultiply(0x40FFFFFFu), Premultiply(0x7F3080C0u), Premultiply(0x80C06030u),
        Premultiply(0xC8FFF0E0u), Premultiply(0xFE102030u), 0xFF405060u, 0,
    };
    for (uint32_t colour : colours) {
        SCOPED_TRACE(testing::Message() << std::hex << "colour " << colour);
        CheckEveryLength(
            under, [&](uint32_t* row, int n) { PixelBlend::OverFill(row, colour, n); },
            [&](int i) { return Over(colour, under[i]); });
    }
}

TEST(PixelBlend, RowCopiesBlendEveryPixelAsOneAtATimeWould) {
    const std::vector<uint32_t> under = Pixels(777, false), picture = Pixels(4242, true);
    // Tints as the copies take them: premultiplied bytes B, G, R, A.
    const unsigned tints[][4] = {{255, 255, 255, 255}, {128, 128, 128, 128}, {200, 40, 90, 230}, {0, 0, 0, 1}, {3, 2, 1, 3}};
    SCOPED_TRACE("untinted");
    CheckEveryLength(
        under, [&](uint32_t* row, int n) { PixelBlend::OverRow(row, picture.data(), n, nullptr); },
        [&](int i) { return Over(picture[i], under[i]); });
    for (const auto& tint : tints) {
        SCOPED_TRACE(testing::Message() << "tint " << tint[0] << "," << tint[1] << "," << tint[2] << "," << tint[3]);
        CheckEveryLength(
            under, [&](uint32_t* row, int n) { PixelBlend::OverRow(row, picture.data(), n, tint); },
            [&](int i) { return Over(Scale(picture[i], tint), under[i]); });
    }
}

TEST(ShadeTable, ARowShadesEveryChannelValueAsRoundingItsProductDoes) {
    // Each channel runs through every value; the row's length leaves a few pixels after the last
    // group of four. The shades include the dusk of the dimmed screens, white, black, and some
    // whose values no single multiplication gives (0.21, 0.65), which go one by one.
    std::vector<uint32_t> rgba;
    for (uint32_t v = 0; v < 256; ++v)
        for (uint32_t k : {0u, 85u, 170u}) rgba.push_back(v << 24 | ((v + k) & 0xFFu) << 16 | ((v * 7 + k) & 0xFFu) << 8 | 0xFFu);
    rgba.push_back(0x80402000u);
    rgba.push_back(0xFFFFFF7Fu);
    const Color shades[] = {{0.74f, 0.70f, 0.84f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0.5f, 0.21f, 0.65f, 1}, {0.333f, 0.9f, 0.1f, 1}};
    auto rounded = [](uint32_t v, float f) { return static_cast<uint32_t>(std::lround(static_cast<float>(v) * f)); };
    for (const Color& shade : shades) {
        const ShadeTable table(shade);
        std::vector<uint32_t> row(rgba.size());
        table.ArgbRow(rgba.data(), row.data(), static_cast<int>(rgba.size()));
        int wrong = 0;
        for (size_t i = 0; i < rgba.size(); ++i) {
            const uint32_t px = rgba[i];
            const uint32_t want = (px & 0xFFu) << 24 | rounded(px >> 24, shade.r) << 16 |
                                  rounded((px >> 16) & 0xFFu, shade.g) << 8 | rounded((px >> 8) & 0xFFu, shade.b);
            wrong += row[i] != want || table.Argb(px) != want;
        }
        EXPECT_EQ(wrong, 0) << "shade " << shade.r << " " << shade.g << " " << shade.b;
    }
}
