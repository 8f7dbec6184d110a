#include "art/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "engine/Math.h"

namespace Icons {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

unsigned Pack(Color c) {
    auto b = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

}  // namespace

SpritePtr Rasterize(const std::string& name, int size, const Shader& shade, int samples) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = size;
    sprite->pixels.resize(static_cast<size_t>(size) * size);
    const int kSub = std::max(1, samples);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    Color c = shade((x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            Color px = a > 0 ? Color(r / a, g / a, b / a, a / (kSub * kSub)) : Color(0, 0, 0, 0);
            sprite->pixels[static_cast<size_t>(y) * size + x] = Pack(px);
        }
    return sprite;
}

bool InPolygon(float x, float y, const std::vector<Vector2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

namespace {
float Dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }
}  // namespace

SpritePtr Star(bool filled) {
    static SpritePtr gold, empty;
    SpritePtr& slot = filled ? gold : empty;
    if (slot) return slot;
    auto rim = StarPoints(0.5f, 0.53f, 0.48f, 0.23f);
    auto body = StarPoints(0.5f, 0.53f, 0.40f, 0.19f);
    auto shine = StarPoints(0.46f, 0.45f, 0.2f, 0.09f);
    Color rimC = filled ? Color::FromHex(0xE0811A) : Color::FromHex(0x4A3F6B);
    Color bodyC = filled ? Color::FromHex(0xFFC93C) : Color::FromHex(0x75689C);
    Color shineC = filled ? Color::FromHex(0xFFF1A8) : Color::FromHex(0x8E82B5);
    slot = Rasterize(filled ? "star" : "star_empty", 96, [=](float x, float y) {
        if (InPolygon(x, y, shine)) return shineC;
        if (InPolygon(x, y, body)) return bodyC;
        if (InPolygon(x, y, rim)) return rimC;
        return Color(0, 0, 0, 0);
    });
    return slot;
}

SpritePtr Lock() {
    static SpritePtr s = Rasterize("lock", 96, [](float x, float y) {
        Color body = Color::FromHex(0xFFFFFF), hole = Color::FromHex(0x6B5E8F);
        bool inBody = x > 0.2f && x < 0.8f && y > 0.45f && y < 0.9f;
        float d = Dist(x, y, 0.5f, 0.45f);
        bool shackle = d < 0.24f && d > 0.14f && y < 0.47f;
        if (inBody && (Dist(x, y, 0.5f, 0.63f) < 0.07f || (std::fabs(x - 0.5f) < 0.03f && y > 0.63f && y < 0.78f)))
            return hole;
        if (inBody || shackle) return body;
        return Color(0, 0, 0, 0);
    });
    return s;
}

SpritePtr Home() {
    static SpritePtr s = Rasterize("home", 96, [](float x, float y) {
        Color c = Color::FromHex(0xFFFFFF);
        std::vector<Vector2> roof{{0.5f, 0.12f}, {0.92f, 0.5f}, {0.08f, 0.5f}};
        bool house = InPolygon(x, y, roof) || (x > 0.2f && x < 0.8f && y >= 0.48f && y < 0.88f);
        bool door = x > 0.42f && x < 0.58f && y > 0.64f && y < 0.88f;
        return house && !door ? c : Color(0, 0, 0, 0);
    });
    return s;
}

SpritePtr Back() {
    static SpritePtr s = Rasterize("back", 96, [](float x, float y) {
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
    });
    return s;
}

SpritePtr Replay() {
    static SpritePtr s = Rasterize("replay", 96, [](float x, float y) {
        float d = Dist(x, y, 0.5f, 0.52f);
        float a = std::atan2(y - 0.52f, x - 0.5f);
        bool ring = d > 0.22f && d < 0.34f && !(a < -0.9f && a > -2.0f);
        std::vector<Vector2> head{{0.5f, 0.05f}, {0.72f, 0.2f}, {0.48f, 0.33f}};
        return ring || InPolygon(x, y, head) ? Color::FromHex(0xFFFFFF) : Color(0, 0, 0, 0);
    });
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
    static SpritePtr s = Rasterize("close", 96, [](float x, float y) {
        bool cross = SegmentDist(x, y, {0.26f, 0.26f}, {0.74f, 0.74f}) < 0.09f ||
                     SegmentDist(x, y, {0.74f, 0.26f}, {0.26f, 0.74f}) < 0.09f;
        return cross ? kGlyph : kClear;
    });
    return s;
}

SpritePtr Pause() {
    static SpritePtr s = Rasterize("pause", 96, [](float x, float y) {
        bool bar = SegmentDist(x, y, {0.36f, 0.28f}, {0.36f, 0.72f}) < 0.085f ||
                   SegmentDist(x, y, {0.64f, 0.28f}, {0.64f, 0.72f}) < 0.085f;
        return bar ? kGlyph : kClear;
    });
    return s;
}

SpritePtr Play() {
    static SpritePtr s = Rasterize("play", 96, [](float x, float y) {
        // A triangle with rounded corners: the inner triangle grown by a radius.
        std::vector<Vector2> tri{{0.38f, 0.3f}, {0.7f, 0.5f}, {0.38f, 0.7f}};
        bool in = InPolygon(x, y, tri) || SegmentDist(x, y, tri[0], tri[1]) < 0.06f ||
                  SegmentDist(x, y, tri[1], tri[2]) < 0.06f || SegmentDist(x, y, tri[2], tri[0]) < 0.06f;
        return in ? kGlyph : kClear;
    });
    return s;
}

SpritePtr Settings() {
    static SpritePtr s = Rasterize("settings", 96, [](float x, float y) {
        float d = Dist(x, y, 0.5f, 0.5f);
        float a = std::atan2(y - 0.5f, x - 0.5f);
        // Eight teeth: the rim swells where the cosine of eight times the angle is high.
        float rim = 0.3f + (std::cos(a * 8) > 0.3f ? 0.09f : 0.0f);
        bool cog = d < rim && d > 0.12f;
        return cog ? kGlyph : kClear;
    });
    return s;
}

SpritePtr Flag() {
    static SpritePtr s = Rasterize("flag", 96, [](float x, float y) {
        bool pole = SegmentDist(x, y, {0.3f, 0.18f}, {0.3f, 0.84f}) < 0.05f;
        // The cloth waves a little along its length.
        float wave = 0.03f * std::sin((x - 0.3f) * 14);
        bool cloth = x > 0.3f && x < 0.78f && y > 0.2f + wave && y < 0.52f + wave;
        return pole || cloth ? kGlyph : kClear;
    });
    return s;
}

SpritePtr Next() {
    static SpritePtr s = Rasterize("next", 96, [](float x, float y) {
        std::vector<Vector2> head{{0.52f, 0.18f}, {0.88f, 0.5f}, {0.52f, 0.82f}};
        bool shaft = x > 0.14f && x < 0.6f && std::fabs(y - 0.5f) < 0.12f;
        return shaft || InPolygon(x, y, head) ? Color::FromHex(0xFFFFFF) : Color(0, 0, 0, 0);
    });
    return s;
}

// One picture per size asked for, painted on first use.
static SpritePtr Sized(std::map<int, SpritePtr>& cache, int key, const char* name, const Shader& shade, int size = 0) {
    SpritePtr& slot = cache[key];
    if (!slot) slot = Rasterize(name, size > 0 ? size : key, shade);
    return slot;
}

SpritePtr ModeBadge(int gameModeRow) {
    static std::map<int, SpritePtr> cache;
    const Color tones[] = {Color::FromHex(0x5AB8FF), Color::FromHex(0xFFC93C), Color::FromHex(0xFF6B6B), Color::FromHex(0xB79CF2)};
    const int row = std::clamp(gameModeRow, 1, 4);
    const Color tone = tones[row - 1];
    return Sized(cache, row, "mode_badge", [row, tone](float x, float y) {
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
    }, 256);
}

}  // namespace Icons
