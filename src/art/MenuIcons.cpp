#include "art/MenuIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <numbers>

#include "art/Palette.h"
#include "art/Raster.h"
#include "engine/Threads.h"

namespace MenuIcons {
namespace {

using Raster::Dist;
using Raster::InPolygon;
using Raster::SegmentDistance;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSize = 128;
const Color kClear(0, 0, 0, 0);
const Color kWhite = Palette::White;

bool InRoundRect(float x, float y, float left, float top, float right, float bottom, float radius) {
    float cx = std::clamp(x, left + radius, right - radius);
    float cy = std::clamp(y, top + radius, bottom - radius);
    return Dist(x, y, cx, cy) <= radius;
}

}  // namespace

SpritePtr Shop() {
    static const SpritePtr& s = *new SpritePtr(Raster::RasterizeKept("icon_shop", kSize, [](float x, float y) {
        // A plump shopping bag with a looped handle and a little heart.
        bool bag = InRoundRect(x, y, 0.17f, 0.36f, 0.83f, 0.9f, 0.1f);
        float d = Dist(x, y, 0.5f, 0.36f);
        bool handle = d > 0.13f && d < 0.2f && y < 0.36f;
        float hx = x - 0.5f, hy = y - 0.61f;
        bool heart = (Dist(x, y, 0.445f, 0.585f) < 0.07f || Dist(x, y, 0.555f, 0.585f) < 0.07f ||
                      (hy > -0.02f && std::fabs(hx) < 0.125f - hy * 0.9f && hy < 0.14f));
        if (bag && heart) return Palette::Coral;
        return bag || handle ? kWhite : kClear;
    }));
    return s;
}

SpritePtr Calendar() {
    static const SpritePtr& s = *new SpritePtr(Raster::RasterizeKept("icon_calendar", kSize, [](float x, float y) {
        bool page = InRoundRect(x, y, 0.14f, 0.2f, 0.86f, 0.88f, 0.1f);
        bool header = page && y < 0.38f;
        bool ring = (std::fabs(x - 0.34f) < 0.045f || std::fabs(x - 0.66f) < 0.045f) && y > 0.1f && y < 0.3f;
        if (ring) return Palette::Ink;
        if (header) return Palette::Coral;
        if (page) {
            // A 3x2 grid of day dots, today's one gold.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c) {
                    float cx = 0.3f + c * 0.2f, cy = 0.55f + r * 0.18f;
                    if (Dist(x, y, cx, cy) < 0.055f) return r == 0 && c == 2 ? Palette::GoldDeep : Palette::Lilac;
                }
            return kWhite;
        }
        return kClear;
    }));
    return s;
}

SpritePtr Wheel() {
    static const SpritePtr& s = *new SpritePtr(Raster::RasterizeKept("icon_wheel", kSize, [](float x, float y) {
        static const Color slices[] = {Palette::Coral, Palette::Gold, Palette::Mint, Palette::Sky, Palette::Lilac, Palette::Gold};
        float d = Dist(x, y, 0.5f, 0.54f);
        // Never freed: the icon may still be painting on a worker thread while the program exits.
        static const std::vector<Vector2>& pointerShape = *new std::vector<Vector2>{{0.4f, 0.04f}, {0.6f, 0.04f}, {0.5f, 0.2f}};
        bool pointer = InPolygon(x, y, pointerShape);
        if (pointer) return Palette::Coral;
        if (d < 0.08f) return kWhite;
        if (d < 0.36f) {
            float a = std::atan2(y - 0.54f, x - 0.5f) + kPi;
            int slice = std::clamp(static_cast<int>(a / (2 * kPi) * 6), 0, 5);
            return slices[slice];
        }
        return d < 0.44f ? kWhite : kClear;
    }));
    return s;
}

namespace {

SpritePtr PaintArrow(bool right) {
    return Raster::RasterizeKept(right ? "icon_arrow_right" : "icon_arrow_left", kSize, [right](float x, float y) {
        if (right) x = 1 - x;
        Vector2 tip{0.32f, 0.5f};
        bool stroke = SegmentDistance(x, y, tip, {0.62f, 0.2f}) < 0.09f || SegmentDistance(x, y, tip, {0.62f, 0.8f}) < 0.09f;
        return stroke ? Palette::Ink : kClear;
    });
}

}  // namespace

SpritePtr Arrow(bool right) {
    // Made once each; safe from the painting thread and the home screen at once.
    static const SpritePtr& left = *new SpritePtr(PaintArrow(false));
    static const SpritePtr& rightArrow = *new SpritePtr(PaintArrow(true));
    return right ? rightArrow : left;
}

// The icons are never freed: the program may end while these are still painting, and an icon made
// during the exit must not be destroyed under the painter. Side by side: all of them show on the
// home screen's first frame, and the calendar alone takes as long as the other four.
void PaintAhead() {
    // Static, so the exit waits for them (see Raster::StopPainting for an exit that need not).
    static std::array<std::future<void>, 3> painting{
        std::async(SIDE_BY_SIDE, [] { Calendar(); }),
        std::async(SIDE_BY_SIDE, [] { Shop(); Wheel(); }),
        std::async(SIDE_BY_SIDE, [] { Arrow(false); Arrow(true); }),
    };
}

}  // namespace MenuIcons
