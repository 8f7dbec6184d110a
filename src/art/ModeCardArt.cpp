#include "art/ModeCardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <numbers>

#include "art/Palette.h"
#include "art/Raster.h"
#include "engine/Threads.h"

namespace ModeCardArt {
namespace {

using Raster::Dist;
using Raster::Dome;
using Raster::InPolygon;
using Raster::Over;
using Raster::SegmentDistance;

constexpr float kAspect = static_cast<float>(WIDTH) / HEIGHT;
constexpr float kPi = std::numbers::pi_v<float>;
const Color kClear(0, 0, 0, 0);
const Color kBubblePink = Color::FromHex(0xF6B9D2);
const Color kBubbleLit = Color::FromHex(0xF0299A);

bool InRoundRect(float x, float y, float left, float top, float right, float bottom, float radius) {
    float cx = std::clamp(x, left + radius, right - radius);
    float cy = std::clamp(y, top + radius, bottom - radius);
    return Dist(x, y, cx, cy) <= radius;
}

// A soft glow around a point, alpha falling off to `reach`.
Color Halo(float x, float y, float cx, float cy, float reach, Color color, float strength) {
    if (std::fabs(x - cx) > reach || std::fabs(y - cy) > reach) return kClear;
    float d = Dist(x, y, cx, cy) / reach;
    if (d >= 1) return kClear;
    return color.WithAlpha(strength * (1 - d) * (1 - d));
}

// Shadow under a shape: the same test shifted down, drawn as a translucent ink.
const Color kShadow = Palette::Ink.WithAlpha(0.25f);

// Freeplay: a pop board of eighteen bubbles, five of them lit.
Color Freeplay(float u, float v) {
    Color c = kClear;
    if (InRoundRect(u, v - 0.03f, 0.2f, 0.1f, kAspect - 0.2f, 0.92f, 0.16f)) c = kShadow;
    if (InRoundRect(u, v, 0.2f, 0.08f, kAspect - 0.2f, 0.9f, 0.16f)) c = Palette::Cream;
    constexpr int kCols = 6, kRows = 3;
    const bool lit[kRows][kCols] = {{false, true, false, false, true, false},
                                    {false, false, false, true, false, false},
                                    {true, false, false, false, false, true}};
    float step = (kAspect - 0.62f) / (kCols - 1);
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kCols; ++col) {
            float cx = 0.31f + col * step, cy = 0.24f + r * 0.26f;
            if (lit[r][col]) c = Over(c, Halo(u, v, cx, cy, 0.16f, Palette::Gold, 0.9f));
            Color dome = Dome(u, v, cx, cy, 0.1f, lit[r][col] ? kBubbleLit : kBubblePink, lit[r][col] ? 1.0f : 0.0f);
            if (dome.a > 0) c = dome;
        }
    return c;
}

// Level: three stars on a ribbon, the middle one big.
Color LevelStars(float u, float v) {
    Color c = kClear;
    float mid = kAspect / 2;
    // The ribbon: a band with notched tails.
    bool band = v > 0.56f && v < 0.8f && std::fabs(u - mid) < 0.62f;
    bool tails = v > 0.62f && v < 0.88f && std::fabs(u - mid) > 0.5f && std::fabs(u - mid) < 0.78f &&
                 !(std::fabs(u - mid) > 0.7f && std::fabs(v - 0.75f) < (std::fabs(u - mid) - 0.7f) * 1.2f);
    if (tails) c = Color::FromHex(0xC94B4B);
    if (band) c = Palette::Coral;
    if (band && (std::fabs(v - 0.6f) < 0.012f || std::fabs(v - 0.76f) < 0.012f)) c = Color::FromHex(0xFF9A9A);
    struct StarShape {
        float x, y, reach;
        std::vector<Vector2> shadow, rim, body, shine;
    };
    // The star outlines are the same for every sample: made once, and never freed, since a
    // painting may still be running on its worker thread while the program exits.
    static const std::vector<StarShape>& shapes = *new std::vector<StarShape>([mid] {
        struct Spot {
            float x, y, r;
        };
        std::vector<StarShape> out;
        for (Spot s : {Spot{mid - 0.5f, 0.5f, 0.2f}, Spot{mid, 0.4f, 0.3f}, Spot{mid + 0.5f, 0.5f, 0.2f}})
            out.push_back({s.x, s.y, s.r + 0.04f, Raster::StarPoints(s.x, s.y + 0.03f, s.r, s.r * 0.48f), Raster::StarPoints(s.x, s.y, s.r, s.r * 0.48f),
                           Raster::StarPoints(s.x, s.y, s.r * 0.84f, s.r * 0.4f),
                           Raster::StarPoints(s.x - s.r * 0.1f, s.y - s.r * 0.14f, s.r * 0.4f, s.r * 0.18f)});
        return out;
    }());
    for (const StarShape& s : shapes) {
        if (std::fabs(u - s.x) > s.reach || std::fabs(v - s.y) > s.reach) continue;
        if (InPolygon(u, v, s.shadow)) c = Over(c, kShadow);
        if (InPolygon(u, v, s.rim)) c = Color::FromHex(0xE0811A);
        if (InPolygon(u, v, s.body)) c = Palette::Gold;
        if (InPolygon(u, v, s.shine)) c = Color::FromHex(0xFFF1A8);
    }
    // A few sparkles.
    for (auto [sx, sy] : {std::pair{mid - 0.8f, 0.2f}, std::pair{mid + 0.78f, 0.16f}, std::pair{mid + 0.3f, 0.08f}}) {
        float dx = std::fabs(u - sx), dy = std::fabs(v - sy);
        if (dx * dy < 0.0006f && dx < 0.06f && dy < 0.06f) c = Palette::White;
    }
    return c;
}

// Challenge: a stopwatch racing, with a lightning bolt.
Color Stopwatch(float u, float v) {
    Color c = kClear;
    float cx = kAspect / 2 - 0.12f, cy = 0.54f, r = 0.36f;
    // Speed lines on the left.
    for (int i = 0; i < 3; ++i) {
        float ly = 0.42f + i * 0.12f, lx0 = cx - r - 0.34f + i * 0.05f;
        if (SegmentDistance(u, v, {lx0, ly}, {cx - r - 0.06f, ly}) < 0.022f) c = Palette::White.WithAlpha(0.85f);
    }
    float d = Dist(u, v, cx, cy);
    if (Dist(u, v, cx, cy + 0.03f) < r + 0.05f) c = Over(c, kShadow);
    // The crown button and two side lugs.
    if (InRoundRect(u, v, cx - 0.06f, cy - r - 0.13f, cx + 0.06f, cy - r + 0.02f, 0.03f)) c = Palette::Ink;
    if (InRoundRect(u, v, cx - 0.11f, cy - r - 0.16f, cx + 0.11f, cy - r - 0.09f, 0.03f)) c = Palette::Ink;
    if (d < r + 0.05f) c = Palette::Ink;
    if (d < r) c = Palette::Cream;
    if (d < r && d > r * 0.93f) c = Color::FromHex(0xF3E6D8);
    // Ticks.
    float a = std::atan2(v - cy, u - cx);
    float tick = std::fmod(a + 2 * kPi, kPi / 6);
    if (d < r * 0.9f && d > r * 0.74f && (tick < 0.06f || tick > kPi / 6 - 0.06f)) c = Palette::Lilac;
    // The time run so far, a coral wedge from twelve o'clock.
    float fromTop = std::fmod(a + kPi / 2 + 2 * kPi, 2 * kPi);
    if (d < r * 0.68f && fromTop < 2.1f) c = Over(c, Palette::Coral.WithAlpha(0.35f));
    // The hand.
    float ha = -kPi / 2 + 2.1f;
    if (SegmentDistance(u, v, {cx, cy}, {cx + std::cos(ha) * r * 0.66f, cy + std::sin(ha) * r * 0.66f}) < 0.028f)
        c = Palette::Coral;
    if (d < 0.045f) c = Palette::Ink;
    // The bolt on the right.
    float bx = kAspect / 2 + 0.42f;
    // Never freed, like the stars' outlines: a painting may outlive the exit handlers.
    static const std::vector<Vector2>& bolt = *new std::vector<Vector2>{
        {bx + 0.1f, 0.12f}, {bx - 0.14f, 0.56f}, {bx + 0.0f, 0.56f}, {bx - 0.08f, 0.92f}, {bx + 0.2f, 0.44f}, {bx + 0.05f, 0.44f}};
    static const std::vector<Vector2>& boltShadow = *new std::vector<Vector2>([] {
        std::vector<Vector2> out;
        for (Vector2 p : bolt) out.push_back({p.x, p.y + 0.03f});
        return out;
    }());
    if (InPolygon(u, v, boltShadow)) c = Over(c, kShadow);
    if (InPolygon(u, v, bolt)) c = Palette::Gold;
    return c;
}

// Memory: a trail of bubbles that light one after another, the first the brightest.
Color MemoryTrail(float u, float v) {
    Color c = kClear;
    struct Spot {
        float x, y;
    };
    const std::array<Spot, 4> spots{{{0.3f, 0.66f}, {0.72f, 0.34f}, {1.1f, 0.62f}, {1.46f, 0.32f}}};
    const std::array<float, 4> glow{1.0f, 0.7f, 0.4f, 0.0f};
    // The dotted path between them.
    for (size_t i = 0; i + 1 < spots.size(); ++i) {
        Vector2 a{spots[i].x, spots[i].y}, b{spots[i + 1].x, spots[i + 1].y};
        for (int k = 1; k < 5; ++k) {
            float t = k / 5.0f;
            if (Dist(u, v, Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)) < 0.025f) c = Palette::White.WithAlpha(0.9f);
        }
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        if (glow[i] > 0) c = Over(c, Halo(u, v, s.x, s.y, 0.26f, Palette::Gold, glow[i]));
        if (Dist(u, v, s.x, s.y + 0.03f) < 0.17f) c = Over(c, kShadow);
        Color base = glow[i] > 0 ? Lerp(kBubblePink, kBubbleLit, glow[i]) : kBubblePink;
        Color dome = Dome(u, v, s.x, s.y, 0.17f, base, glow[i]);
        if (dome.a > 0) c = dome;
        // A small dot for its place in the order: one for the first, up to four.
        for (size_t k = 0; k <= i; ++k) {
            float dx = s.x + (static_cast<float>(k) - i / 2.0f) * 0.06f;
            if (Dist(u, v, dx, s.y + 0.25f) < 0.02f) c = Palette::White;
        }
    }
    return c;
}

SpritePtr Paint(GameMode mode) {
    auto shader = [mode](float x, float y) {
        float u = x * kAspect, v = y;
        switch (mode) {
            case GameMode::Level: return LevelStars(u, v);
            case GameMode::Challenge: return Stopwatch(u, v);
            case GameMode::Memory: return MemoryTrail(u, v);
            default: return Freeplay(u, v);
        }
    };
    const std::string name = "mode_" + ToString(mode);
    return Raster::RasterizeKept(name.c_str(), WIDTH, HEIGHT, shader, 2);
}

}  // namespace

Color CardColor(GameMode mode) {
    switch (mode) {
        case GameMode::Level: return Palette::Sky;
        case GameMode::Challenge: return Palette::Coral;
        case GameMode::Memory: return Palette::Lilac;
        default: return Palette::Mint;
    }
}

namespace {

// One painting per mode, started on a worker thread the first time it is asked for (painted when
// first shown where there are no threads). A card still painting when the program exits is
// waited for, so nothing it reads is torn down under it. Once a card is shown, the cards on the
// home screen hold its picture and the painting lets go of it: it goes with the home screen, and
// is fetched again (from the kept pictures, or painted) when a home screen next shows it.
struct Card {
    std::shared_future<SpritePtr> painting;
    std::weak_ptr<const Sprite> shown;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

Card& CardOf(GameMode mode) {
    static std::array<Card, 4> cards;
    return cards[static_cast<size_t>(mode) % cards.size()];
}

std::shared_future<SpritePtr> Painting(Card& card, GameMode mode) {
    if (!card.painting.valid())
        card.painting = std::async(SIDE_BY_SIDE, [mode] { return Paint(mode); }).share();
    return card.painting;
}

}  // namespace

SpritePtr Picture(GameMode mode) {
    std::shared_future<SpritePtr> painting;
    {
        std::lock_guard guard(Lock());
        Card& card = CardOf(mode);
        if (SpritePtr shown = card.shown.lock()) return shown;
        painting = Painting(card, mode);
    }
    SpritePtr picture = painting.get();
    std::lock_guard guard(Lock());
    Card& card = CardOf(mode);
    card.shown = picture;
    card.painting = {};
    return picture;
}

void PaintAhead(GameMode mode) {
    std::lock_guard guard(Lock());
    Card& card = CardOf(mode);
    if (card.shown.expired()) Painting(card, mode);
}

}  // namespace ModeCardArt
