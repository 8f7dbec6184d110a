// See-through fills and copies blend whole rows at once, several pixels per step where the
// processor allows: every row length must come out exactly as one pixel at a time would, and stop
// at its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/PixelBlend.h"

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
