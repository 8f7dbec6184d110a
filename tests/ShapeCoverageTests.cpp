// The coverage of rounded rectangles, circles and their outlines, measured into runs of pixels,
// must give every pixel the level its own distance from the shape gives it, whatever shortcuts
// the measure takes along the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ShapeCoverage.h"

namespace {

// The output size in pixels, shared by the measure and by the grid its spans are added into. Some
// cases reach past it on purpose.
constexpr int W = 160, H = 120;

// lo and hi bound an inner box that the radius grows outwards, so a box from 30 to 120 with radius
// 12 covers 18 to 132. Equal corners give a circle, and radius 0 gives square corners.
struct RoundedCase {
    const char* what;
    Vector2 lo, hi;
    float radius, halfThickness;  // halfThickness < 0: filled
};

// Each pixel's level straight from its centre's distance to the shape.
int TrueLevel(const RoundedCase& c, int x, int y) {
    const float xc = x + 0.5f, yc = y + 0.5f;
    // Signed distances past the box on each axis, negative while the pixel centre lies between its
    // sides.
    const float qx = std::max(c.lo.x - xc, xc - c.hi.x), qy = std::max(c.lo.y - yc, yc - c.hi.y);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root is the distance outside the box and the min term the negative depth inside it; at
    // most one of them is not zero.
    float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - c.radius;
    // Taking the absolute value measures from the edge line itself, which leaves a band of
    // halfThickness on both sides of it.
    if (c.halfThickness >= 0) d = std::fabs(d) - c.halfThickness;
    // The edge fades over one pixel. For the panel on whole pixels at y 50, x 131 has d = 11.5 -
    // 12 = -0.5 and full coverage, while x 132 has d = 0.5 and none.
    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
    return static_cast<int>(std::lround(coverage * ShapeCoverage::LEVELS));
}

std::vector<int> LevelsOf(const std::vector<CoverageSpan>& spans) {
    std::vector<int> grid(W * H, 0);
    for (const CoverageSpan& s : spans) {
        EXPECT_GE(s.level, 1);
        EXPECT_LE(s.level, ShapeCoverage::LEVELS);
        for (int x = s.x; x < s.x + s.length; ++x) {
            EXPECT_TRUE(x >= 0 && x < W && s.y >= 0 && s.y < H) << "span outside the output at " << x << "," << s.y;
            // EXPECT_TRUE doesn't stop the loop, so the bounds are tested again to keep a stray
            // span from writing outside the grid.
            if (x >= 0 && x < W && s.y >= 0 && s.y < H) grid[s.y * W + x] += s.level;  // overlaps would add up
        }
    }
    return grid;
}

}  // namespace

TEST(ShapeCoverage, RoundedShapesGiveEachPixelItsOwnLevel) {
    const RoundedCase cases[] = {
        {"panel at fractional places", {30.3f, 20.7f}, {120.6f, 80.2f}, 14.4f, -1},
        {"panel on whole pixels", {30, 20}, {120, 80}, 12, -1},
        {"panel edges on pixel centres", {30.5f, 20.5f}, {120.5f, 80.5f}, 9.5f, -1},
        {"square corners", {20.25f, 30.75f}, {90.4f, 60.1f}, 0, -1},
        {"thin bar", {10.2f, 50.4f}, {150.7f, 50.6f}, 0.8f, -1},
        {"circle", {80.3f, 60.6f}, {80.3f, 60.6f}, 33.2f, -1},
        {"outline", {30.3f, 20.7f}, {120.6f, 80.2f}, 14.4f, 1.5f},
        {"thick outline", {40.1f, 30.9f}, {110.4f, 70.3f}, 6, 5.25f},
        {"outline thicker than its corners", {40.2f, 30.6f}, {110.7f, 80.1f}, 2, 3},
        {"nearly square corners", {20.6f, 30.45f}, {90.1f, 60.7f}, 0.3f, -1},
        {"ring", {60.7f, 50.2f}, {60.7f, 50.2f}, 25.5f, 2},
        {"over the output's edges", {-20.6f, -15.3f}, {140.2f, 130.8f}, 30.7f, -1},
        {"outline over the edges", {-20.6f, -15.3f}, {175.2f, 100.8f}, 22.1f, 3},
    };
    for (const RoundedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CoverageSpan> spans;
        ShapeCoverage::MeasureRounded(c.lo, c.hi, c.radius, c.halfThickness, {W, H}, spans);
        ASSERT_FALSE(spans.empty());
        const std::vector<int> measured = LevelsOf(spans);
        int wrong = 0;
        // Stops at ten wrong pixels a shape, so a broken measure doesn't flood the log.
        for (int y = 0; y < H && wrong < 10; ++y)
            for (int x = 0; x < W && wrong < 10; ++x) {
                const int want = TrueLevel(c, x, y), got = measured[y * W + x];
                // No tolerance: a difference of a single level counts as wrong.
                if (want != got) {
                    ++wrong;
                    ADD_FAILURE() << "pixel " << x << "," << y << ": level " << got << ", its distance gives " << want;
                }
            }
    }
}
