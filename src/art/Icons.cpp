#include "art/Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <mutex>
#include <numbers>

#include "art/Raster.h"
#include "engine/Math.h"
#include "engine/Threads.h"

namespace Icons {
namespace {

using Raster::Dist;

// Guards the icons kept in slots: the settings icons are painted ahead on a worker thread while
// the home screen asks for others.
std::mutex& SlotsLock() {
    static std::mutex& lock = *new std::mutex;  // never freed, like the slots
    return lock;
}

// The picture kept in `slot`, painted on first use. It is painted outside the lock, so icons in
// different slots paint side by side; should two threads paint one slot, the first one kept wins.
SpritePtr InSlot(SpritePtr& slot, const std::function<SpritePtr()>& paint) {
    {
        std::lock_guard lock(SlotsLock());
        if (slot) return slot;
    }
    SpritePtr painted = paint();
    std::lock_guard lock(SlotsLock());
    if (!slot) slot = std::move(painted);
    return slot;
}

}  // namespace

// The shared rasteriser lives in Raster; these keep the icon family's own names for its users.
SpritePtr Rasterize(const std::string& name, int size, const Shader& shade, int samples) {
    return Raster::RasterizeKept(name.c_str(), size, size, shade, samples);
}

bool InPolygon(float x, float y, const std::vector<Vector2>& polygon) { return Raster::InPolygon(x, y, polygon); }

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    return Raster::StarPoints(cx, cy, outer, inner);
}

SpritePtr Star(bool filled) {
    // Never freed: the icon may still be painting on a worker thread while the program exits.
    static SpritePtr& gold = *new SpritePtr;
    static SpritePtr& empty = *new SpritePtr;
    return InSlot(filled ? gold : empty, [filled] {
        auto rim = StarPoints(0.5f, 0.53f, 0.48f, 0.23f);
        auto body = StarPoints(0.5f, 0.53f, 0.40f, 0.19f);
        auto shine = StarPoints(0.46f, 0.45f, 0.2f, 0.09f);
        Color rimC = filled ? Color::FromHex(0xE0811A) : Color::FromHex(0x4A3F6B);
        Color bodyC = filled ? Color::FromHex(0xFFC93C) : Color::FromHex(0x75689C);
        Color shineC = filled ? Color::FromHex(0xFFF1A8) : Color::FromHex(0x8E82B5);
        return Rasterize(filled ? "star" : "star_empty", 96, [=](float x, float y) {
            if (InPolygon(x, y, shine)) return shineC;
            if (InPolygon(x, y, body)) return bodyC;
            if (InPolygon(x, y, rim)) return rimC;
            return Color(0, 0, 0, 0);
        });
    });
}

SpritePtr Lock() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("lock", 96, [](float x, float y) {
        Color body = Color::FromHex(0xFFFFFF), hole = Color::FromHex(0x6B5E8F);
        bool inBody = x > 0.2f && x < 0.8f && y > 0.45f && y < 0.9f;
        float d = Dist(x, y, 0.5f, 0.45f);
        bool shackle = d < 0.24f && d > 0.14f && y < 0.47f;
        if (inBody && (Dist(x, y, 0.5f, 0.63f) < 0.07f || (std::fabs(x - 0.5f) < 0.03f && y > 0.63f && y < 0.78f)))
            return hole;
        if (inBody || shackle) return body;
        return Color(0, 0, 0, 0);
    }));
    return s;
}

SpritePtr Home() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("home", 96, [](float x, float y) {
        Color c = Color::FromHex(0xFFFFFF);
        std::vector<Vector2> roof{{0.5f, 0.12f}, {0.92f, 0.5f}, {0.08f, 0.5f}};
        bool house = InPolygon(x, y, roof) || (x > 0.2f && x < 0.8f && y >= 0.48f && y < 0.88f);
        bool door = x > 0.42f && x < 0.58f && y > 0.64f && y < 0.88f;
        return house && !door ? c : Color(0, 0, 0, 0);
    }));
    return s;
}

SpritePtr Back() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("back", 96, [](float x, float y) {
        // A chunky chevron pointing left: two strokes meeting at the tip.
        constexpr float tipX = 0.3f, tipY = 0.5f, reach = 0.32f, half = 0.085f;
        auto stroke = [&](float dir) {
            // distance from the segment tip -> (tip + reach, tip + dir * reach)
            float ex = tipX + reach, ey = tipY + dir * reach;
            float vx = ex - tipX, vy = ey - tipY;
            float t = std::clamp(((x - tipX) * vx + (y - tipY) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            return Dist(x, y, tipX + t * vx, tipY + t * vy) < half;
        };
        return stroke(-1) || stroke(1) ? Color::FromHex(0xFFFFFF) : Color(0, 0, 0, 0);
    }));
    return s;
}

SpritePtr Replay() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("replay", 96, [](float x, float y) {
        float d = Dist(x, y, 0.5f, 0.52f);
        float a = std::atan2(y - 0.52f, x - 0.5f);
        bool ring = d > 0.22f && d < 0.34f && !(a < -0.9f && a > -2.0f);
        std::vector<Vector2> head{{0.5f, 0.05f}, {0.72f, 0.2f}, {0.48f, 0.33f}};
        return ring || InPolygon(x, y, head) ? Color::FromHex(0xFFFFFF) : Color(0, 0, 0, 0);
    }));
    return s;
}

namespace {
// Distance from a point to the segment a-b.
float SegmentDist(float x, float y, Vector2 a, Vector2 b) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float t = std::clamp(((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return Dist(x, y, a.x + t * vx, a.y + t * vy);
}
const Color kGlyph = Color::FromHex(0xFFFFFF);
const Color kClear(0, 0, 0, 0);
}  // namespace

SpritePtr Close() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("close", 96, [](float x, float y) {
        bool cross = SegmentDist(x, y, {0.26f, 0.26f}, {0.74f, 0.74f}) < 0.09f ||
                     SegmentDist(x, y, {0.74f, 0.26f}, {0.26f, 0.74f}) < 0.09f;
        return cross ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Pause() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("pause", 96, [](float x, float y) {
        bool bar = SegmentDist(x, y, {0.36f, 0.28f}, {0.36f, 0.72f}) < 0.085f ||
                   SegmentDist(x, y, {0.64f, 0.28f}, {0.64f, 0.72f}) < 0.085f;
        return bar ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Play() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("play", 96, [](float x, float y) {
        // A triangle with rounded corners: the inner triangle grown by a radius.
        std::vector<Vector2> tri{{0.38f, 0.3f}, {0.7f, 0.5f}, {0.38f, 0.7f}};
        bool in = InPolygon(x, y, tri) || SegmentDist(x, y, tri[0], tri[1]) < 0.06f ||
                  SegmentDist(x, y, tri[1], tri[2]) < 0.06f || SegmentDist(x, y, tri[2], tri[0]) < 0.06f;
        return in ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Settings() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("settings", 96, [](float x, float y) {
        float d = Dist(x, y, 0.5f, 0.5f);
        float a = std::atan2(y - 0.5f, x - 0.5f);
        // Eight teeth: the rim swells where the cosine of eight times the angle is high.
        float rim = 0.3f + (std::cos(a * 8) > 0.3f ? 0.09f : 0.0f);
        bool cog = d < rim && d > 0.12f;
        return cog ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Flag() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("flag", 96, [](float x, float y) {
        bool pole = SegmentDist(x, y, {0.3f, 0.18f}, {0.3f, 0.84f}) < 0.05f;
        // The cloth waves a little along its length.
        float wave = 0.03f * std::sin((x - 0.3f) * 14);
        bool cloth = x > 0.3f && x < 0.78f && y > 0.2f + wave && y < 0.52f + wave;
        return pole || cloth ? kGlyph : kClear;
    }));
    return s;
}

namespace {
// A slash from top left to bottom right across a glyph: the sound is off.
bool OffSlash(float x, float y) { return SegmentDist(x, y, {0.2f, 0.2f}, {0.8f, 0.8f}) < 0.055f; }
bool NearSlash(float x, float y) { return SegmentDist(x, y, {0.2f, 0.2f}, {0.8f, 0.8f}) < 0.11f; }
}  // namespace

SpritePtr Music(bool off) {
    static SpritePtr& on = *new SpritePtr;
    static SpritePtr& muted = *new SpritePtr;
    return InSlot(off ? muted : on, [off] {
        return Rasterize(off ? "music_off" : "music", 96, [off](float x, float y) {
            // Two notes joined by a beam.
            bool heads = Dist(x * 1.0f, y * 1.2f, 0.33f, 0.74f * 1.2f) < 0.12f || Dist(x, y * 1.2f, 0.69f, 0.66f * 1.2f) < 0.12f;
            bool stems = SegmentDist(x, y, {0.43f, 0.74f}, {0.43f, 0.24f}) < 0.04f ||
                         SegmentDist(x, y, {0.79f, 0.66f}, {0.79f, 0.16f}) < 0.04f;
            bool beam = SegmentDist(x, y, {0.43f, 0.26f}, {0.79f, 0.18f}) < 0.07f;
            bool glyph = heads || stems || beam;
            if (off) return OffSlash(x, y) || (glyph && !NearSlash(x, y)) ? kGlyph : kClear;
            return glyph ? kGlyph : kClear;
        });
    });
}

SpritePtr Speaker(bool muted) {
    static SpritePtr& on = *new SpritePtr;
    static SpritePtr& off = *new SpritePtr;
    return InSlot(muted ? off : on, [muted] {
        return Rasterize(muted ? "speaker_off" : "speaker", 96, [muted](float x, float y) {
            std::vector<Vector2> cone{{0.14f, 0.38f}, {0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}, {0.14f, 0.62f}};
            bool body = InPolygon(x, y, cone);
            if (muted) {
                bool cross = SegmentDist(x, y, {0.62f, 0.38f}, {0.84f, 0.62f}) < 0.05f ||
                             SegmentDist(x, y, {0.84f, 0.38f}, {0.62f, 0.62f}) < 0.05f;
                return body || cross ? kGlyph : kClear;
            }
            float d = Dist(x, y, 0.5f, 0.5f);
            float a = std::atan2(y - 0.5f, x - 0.5f);
            bool waves = std::fabs(a) < 0.8f && ((d > 0.14f && d < 0.21f) || (d > 0.28f && d < 0.35f));
            return body || waves ? kGlyph : kClear;
        });
    });
}

SpritePtr Vibrate() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("vibrate", 96, [](float x, float y) {
        // A phone with little shake marks either side.
        bool outline = x > 0.33f && x < 0.67f && y > 0.14f && y < 0.86f;
        bool screen = x > 0.39f && x < 0.61f && y > 0.22f && y < 0.72f;
        bool button = Dist(x, y, 0.5f, 0.79f) < 0.035f;
        bool phone = outline && (!screen) && !button;
        bool marks = SegmentDist(x, y, {0.2f, 0.32f}, {0.2f, 0.68f}) < 0.035f ||
                     SegmentDist(x, y, {0.8f, 0.32f}, {0.8f, 0.68f}) < 0.035f ||
                     SegmentDist(x, y, {0.09f, 0.4f}, {0.09f, 0.6f}) < 0.03f ||
                     SegmentDist(x, y, {0.91f, 0.4f}, {0.91f, 0.6f}) < 0.03f;
        return phone || marks ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Shield() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("shield", 96, [](float x, float y) {
        // A rounded shield with a tick cut out of it.
        float half = 0.34f * (y < 0.5f ? 1.0f : std::sqrt(std::max(0.0f, 1.0f - std::pow((y - 0.5f) / 0.38f, 2.0f))));
        bool body = y > 0.14f && y < 0.88f && std::fabs(x - 0.5f) < half && !(y < 0.2f && std::fabs(x - 0.5f) > 0.3f);
        bool tick = SegmentDist(x, y, {0.36f, 0.5f}, {0.47f, 0.62f}) < 0.045f ||
                    SegmentDist(x, y, {0.47f, 0.62f}, {0.66f, 0.38f}) < 0.045f;
        return body && !tick ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Info() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("info", 96, [](float x, float y) {
        bool dot = Dist(x, y, 0.5f, 0.25f) < 0.075f;
        bool stem = SegmentDist(x, y, {0.5f, 0.42f}, {0.5f, 0.78f}) < 0.065f;
        bool foot = SegmentDist(x, y, {0.38f, 0.8f}, {0.62f, 0.8f}) < 0.04f;
        bool cap = SegmentDist(x, y, {0.4f, 0.42f}, {0.5f, 0.42f}) < 0.04f;
        return dot || stem || foot || cap ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Games() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("games", 96, [](float x, float y) {
        // Four rounded tiles: more games.
        auto tile = [&](float cx, float cy) {
            float dx = std::max(0.0f, std::fabs(x - cx) - 0.1f), dy = std::max(0.0f, std::fabs(y - cy) - 0.1f);
            return std::hypot(dx, dy) < 0.06f;
        };
        return tile(0.31f, 0.31f) || tile(0.69f, 0.31f) || tile(0.31f, 0.69f) || tile(0.69f, 0.69f) ? kGlyph : kClear;
    }));
    return s;
}

SpritePtr Next() {
    static const SpritePtr& s = *new SpritePtr(Rasterize("next", 96, [](float x, float y) {
        std::vector<Vector2> head{{0.52f, 0.18f}, {0.88f, 0.5f}, {0.52f, 0.82f}};
        bool shaft = x > 0.14f && x < 0.6f && std::fabs(y - 0.5f) < 0.12f;
        return shaft || InPolygon(x, y, head) ? Color::FromHex(0xFFFFFF) : Color(0, 0, 0, 0);
    }));
    return s;
}

SpritePtr ModeBadge(int gameModeRow) {
    static const char* const names[] = {"mode_badge_1", "mode_badge_2", "mode_badge_3", "mode_badge_4"};
    const Color tones[] = {Color::FromHex(0x5AB8FF), Color::FromHex(0xFFC93C), Color::FromHex(0xFF6B6B), Color::FromHex(0xB79CF2)};
    const int row = std::clamp(gameModeRow, 1, 4);
    const Color tone = tones[row - 1];
    return Raster::RasterizeKept(names[row - 1], 256, 256, [row, tone](float x, float y) {
        // A soft rounded tile, lighter at the top, with the mode's glyph in white.
        float qx = std::max(std::fabs(x - 0.5f) - 0.3f, 0.0f), qy = std::max(std::fabs(y - 0.5f) - 0.3f, 0.0f);
        if (std::hypot(qx, qy) > 0.16f) return Color(0, 0, 0, 0);
        Color tile = Lerp(tone, Color::FromHex(0xFFFFFF), 0.35f * (1 - y));
        Color white = Color::FromHex(0xFFFFFF);
        bool glyph = false;
        switch (row) {
            case 1: {  // Freeplay: one big bubble with its shine cut out
                float d = Dist(x, y, 0.5f, 0.52f);
                glyph = d < 0.26f && Dist(x, y, 0.42f, 0.42f) > 0.07f;
                break;
            }
            case 2:  // Level: a star
                glyph = InPolygon(x, y, StarPoints(0.5f, 0.53f, 0.3f, 0.14f));
                break;
            case 3: {  // Challenge: a stopwatch
                float d = Dist(x, y, 0.5f, 0.56f);
                bool ring = d < 0.25f && d > 0.18f;
                bool crown = std::fabs(x - 0.5f) < 0.05f && y > 0.22f && y < 0.33f;
                bool hand = std::fabs(x - 0.5f) < 0.028f && y > 0.4f && y < 0.58f;
                glyph = ring || crown || hand;
                break;
            }
            default:  // Memory: bubbles in a row, growing: the order to remember
                glyph = Dist(x, y, 0.26f, 0.6f) < 0.08f || Dist(x, y, 0.47f, 0.54f) < 0.11f || Dist(x, y, 0.72f, 0.46f) < 0.14f;
                break;
        }
        return glyph ? white : tile;
    });
}

// The icons are never freed: the program may end while these are still painting, and an icon made
// during the exit must not be destroyed under the painter. The home screen's own icons come first,
// each group on a worker of its own.
void PaintAhead() {
    // Static, so the exit waits for them (see Raster::StopPainting for an exit that need not).
    static std::array<std::future<void>, 4> painting{
        std::async(SIDE_BY_SIDE, [] { Settings(); Play(); Lock(); }),
        std::async(SIDE_BY_SIDE, [] { Star(true); Star(false); Close(); Back(); }),
        std::async(SIDE_BY_SIDE, [] { Music(false); Music(true); Speaker(false); Speaker(true); }),
        std::async(SIDE_BY_SIDE, [] { Vibrate(); Shield(); Info(); Games(); }),
    };
}

}  // namespace Icons
