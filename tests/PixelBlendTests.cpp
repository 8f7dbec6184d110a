// A see-through fill blends whole rows at once, several pixels per step where the processor
// allows: every row length must come out exactly as one pixel at a time would, and stop at its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/PixelBlend.h"

using PixelBlend::Over;
using PixelBlend::OverFill;
using PixelBlend::Premultiply;

TEST(PixelBlend, RowFillsBlendEveryPixelAsOneAtATimeWould) {
    // What is there already: a spread of colours and alphas, black and white among them.
    std::vector<uint32_t> under(64);
    uint32_t seed = 12345;
    for (uint32_t& px : under) {
        seed = seed * 1664525u + 1013904223u;
        px = seed;
    }
    under[0] = 0;
    under[1] = 0xFFFFFFFFu;
    under[2] = 0xFF000000u;
    const uint32_t colours[] = {
        Premultiply(0x01FF0000u), Premultiply(0x40FFFFFFu), Premultiply(0x7F3080C0u), Premultiply(0x80C06030u),
        Premultiply(0xC8FFF0E0u), Premultiply(0xFE102030u), 0xFF405060u, 0,
    };
    constexpr uint32_t PAST_THE_END = 0x12345678u;
    for (uint32_t colour : colours)
        for (int n : {1, 3, 8, 15, 16, 17, 23, 24, 31, 63}) {
            std::vector<uint32_t> row(under.begin(), under.begin() + n);
            row.push_back(PAST_THE_END);
            OverFill(row.data(), colour, n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(row[i], Over(colour, under[i]))
                    << std::hex << "colour " << colour << " over " << under[i] << std::dec << ", pixel " << i << " of " << n;
            EXPECT_EQ(row[n], PAST_THE_END) << "a fill of " << n << " pixels wrote past its end";
        }
}
