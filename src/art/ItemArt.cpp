/*
 * Turns a request for a coin, gem, board toy or theme tile into a square sprite, painting it only
 * when no living copy exists. A public call builds a text key; Cached looks it up together with
 * the size and, on a miss, hands the pixel count to the matching painter. The coin and gem are
 * functions of a point in 0..1 space, sampled by Icons::Rasterize. Toys and themes start from a
 * sprite made by BoardSilhouette or BackdropArt and are then edited pixel by pixel through Unpack,
 * Over and Pack. The map of weak pointers is the only state kept between calls.
 */
#include "art/ItemArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "art/BackdropArt.h"
#include "art/Icons.h"
#include "art/Palette.h"

namespace ItemArt {
namespace {

constexpr Color kClear(0, 0, 0, 0);

// Big pictures are smooth enough with fewer samples per pixel.
int SamplesFor(int pixels) { return pixels >= 256 ? 2 : 4; }

// A picture lives while something shows it (the shop's cells, a reward card) and is shared by all
// that show it at once; once the last of them is gone (its scene closed), it is painted again
// when next asked for.
using Cache = std::map<std::pair<std::string, ImageType>, std::weak_ptr<const Sprite>>;
// Built on first use. It holds weak pointers only, so an entry outlives its picture and costs just
// the key and an empty slot.
Cache& Pictures() {
    static Cache cache;
    return cache;
}

// The slot is a reference into a std::map, which later insertions do not move, so it is still good
// after `paint` returns. The new picture is held by `picture` while the slot is set; the weak slot
// alone would let it die at once.
template <typename Paint> SpritePtr Cached(const std::string& key, ImageType size, Paint paint) {
    std::weak_ptr<const Sprite>& slot = Pictures()[{key, size}];
    SpritePtr picture = slot.lock();
    if (!picture) {
        picture = paint(PixelSize(size));
        slot = picture;
    }
    return picture;
}

// Red goes in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Channels are
// clamped here, which lets Shade overshoot 1 without spilling into the neighbouring byte.
unsigned Pack(Color c) {
    auto b = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}
Color Unpack(unsigned p) {
    return {((p >> 24) & 0xFF) / 255.f, ((p >> 16) & 0xFF) / 255.f, ((p >> 8) & 0xFF) / 255.f, (p & 0xFF) / 255.f};
}
// `top` laid over `bottom` (straight alpha).
Color Over(Color top, Color bottom) {
    float a = top.a + bottom.a * (1 - top.a);
    // Both layers are fully transparent, and the division by `a` below would be by zero.
    if (a <= 0) return kClear;
    // Each colour counts by the share of it that shows. White at alpha 0.5 over opaque black gives
    // a = 1 and a channel of 0.5.
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

float Dist(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// The tests run from the rim inwards and the first match wins, so their order is the layering. The
// shadow star is the same star 0.03 lower and is tested after it, so it shows only where it sticks
// out below. A 256 pixel coin at 2x2 samples costs as many shader calls as a 128 pixel one at 4x4:
// 262,144.
SpritePtr PaintGold(int pixels) {
    const auto star = Icons::StarPoints(0.5f, 0.53f, 0.2f, 0.09f);
    const auto starShadow = Icons::StarPoints(0.5f, 0.56f, 0.2f, 0.09f);
    return Icons::Rasterize("gold", pixels, [&](float x, float y) {
        float d = Dist(x, y, 0.5f, 0.5f);
        if (d > 0.47f) return kClear;
        if (d > 0.41f) return Color::FromHex(0xE08A1A);                  // the milled edge
        if (Icons::InPolygon(x, y, star)) return Color::FromHex(0xFFF3B0);
        if (Icons::InPolygon(x, y, starShadow)) return Color::FromHex(0xD98A16);
        // The face: lighter towards the top-left, a raised ring near the edge.
        float light = 1 - 0.25f * Clamp01((x + y - 0.6f) / 0.8f);
        // The factor runs from 1.02 where x + y is at most 0.6 down to 0.99 where it reaches 1.4.
        Color face = Shade(Palette::Gold, 0.9f + 0.12f * light);
        if (d > 0.32f && d < 0.355f) face = Shade(Palette::GoldDeep, 1.02f);
        if (Dist(x, y, 0.36f, 0.3f) < 0.07f) face = Tint(face, 0.55f);  // a glint
        return face;
    }, SamplesFor(pixels));
}

// The facets share corner points, so they meet without gaps. `rim` is the outline pushed outwards,
// and what lies between the two becomes the dark border.
SpritePtr PaintDiamond(int pixels) {
    // A cut gem seen from the front: a table, four crown facets and the pavilion.
    const std::vector<Vector2> outline{{0.3f, 0.2f}, {0.7f, 0.2f}, {0.92f, 0.42f}, {0.5f, 0.9f}, {0.08f, 0.42f}};
    const std::vector<Vector2> table{{0.38f, 0.2f}, {0.62f, 0.2f}, {0.68f, 0.42f}, {0.32f, 0.42f}};
    const std::vector<Vector2> crownLeft{{0.3f, 0.2f}, {0.38f, 0.2f}, {0.32f, 0.42f}, {0.08f, 0.42f}};
    const std::vector<Vector2> crownRight{{0.62f, 0.2f}, {0.7f, 0.2f}, {0.92f, 0.42f}, {0.68f, 0.42f}};
    const std::vector<Vector2> pavilionMid{{0.32f, 0.42f}, {0.68f, 0.42f}, {0.5f, 0.9f}};
    const std::vector<Vector2> pavilionLeft{{0.08f, 0.42f}, {0.32f, 0.42f}, {0.5f, 0.9f}};
    const std::vector<Vector2> rim{{0.27f, 0.16f}, {0.73f, 0.16f}, {0.97f, 0.42f}, {0.5f, 0.95f}, {0.03f, 0.42f}};
    return Icons::Rasterize("diamond", pixels, [&](float x, float y) {
        using Icons::InPolygon;
        if (!InPolygon(x, y, rim)) return kClear;
        if (!InPolygon(x, y, outline)) return Color::FromHex(0x2C6FB8);  // the dark outline
        if (InPolygon(x, y, table)) return Color::FromHex(0xCFF6FF);
        if (InPolygon(x, y, crownLeft)) return Color::FromHex(0x9BE7FF);
        if (InPolygon(x, y, crownRight)) return Color::FromHex(0x5CC8F5);
        if (InPolygon(x, y, pavilionMid)) return Color::FromHex(0x6FD3FA);
        if (InPolygon(x, y, pavilionLeft)) return Color::FromHex(0x8EDFFF);
        // What is left of the outline is the right pavilion facet, which therefore needs no
        // polygon of its own.
        return Color::FromHex(0x3FA6E8);
    }, SamplesFor(pixels));
}

// A bubble dome: lit from the top-left, with a soft highlight, antialiased at its rim.
Color Dome(float px, float py, float cx, float cy, float r, Color base) {
    float d = Dist(px, py, cx, cy);
    // Distances are in pixels, so the edge fades over one pixel: a centre exactly on the rim gets
    // 0.5, one half a pixel further out gets 0.
    float cover = Clamp01(r - d + 0.5f);
    if (cover <= 0) return kClear;
    float nx = (px - cx) / r, ny = (py - cy) / r;
    // y grows downwards, so nx + ny is negative towards the top-left and raises the light. The
    // base colour is scaled by 1.02 at the centre and by about 0.88 at the bottom-right rim.
    float light = Clamp01(0.75f - 0.35f * (nx + ny) * 0.7f);
    Color c = Shade(base, 0.72f + 0.4f * light);
    float spot = Dist(nx, ny, -0.35f, -0.4f);
    if (spot < 0.32f) c = Tint(c, 0.6f * (1 - spot / 0.32f));
    c.a = cover;
    return c;
}

SpritePtr PaintModel(const BoardModelData& model, int pixels) {
    // The toy fills nine tenths of the square, whatever its shape.
    Vector2 origin, extent;
    // Painted at one pixel per unit just to learn the extent, which the real scale depends on. For
    // a 128 pixel tile and a longest side of 4 units, ppu is 115.2 / 4 = 28.8.
    BoardSilhouette::Paint(model, 1, origin, extent);
    float ppu = pixels * 0.9f / std::max(extent.x, extent.y);
    SpritePtr toy = BoardSilhouette::Paint(model, ppu, origin, extent);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "model_" + model.name + "_" + std::to_string(pixels);
    sprite->width = sprite->height = pixels;
    sprite->pixels.assign(static_cast<size_t>(pixels) * pixels, 0u);
    // Centres the toy. The bubbles below add the same offsets, so they stay in line with their
    // cups.
    int offX = (pixels - toy->width) / 2, offY = (pixels - toy->height) / 2;
    for (int y = 0; y < toy->height; ++y)
        for (int x = 0; x < toy->width; ++x) {
            int tx = x + offX, ty = y + offY;
            // Drops pixels that fall outside the tile, should the toy come out larger than it.
            if (tx < 0 || ty < 0 || tx >= pixels || ty >= pixels) continue;
            sprite->pixels[static_cast<size_t>(ty) * pixels + tx] = toy->pixels[static_cast<size_t>(y) * toy->width + x];
        }
    // Every cup holds its bubble; every fourth one is lit, as on a board in play.
    for (size_t i = 0; i < model.bubbles.size(); ++i) {
        Vector2 b = model.bubbles[i];
        // Model space has y pointing up and the sprite has it pointing down, hence the swapped
        // subtraction for cy.
        float cx = (b.x - origin.x) * ppu + offX, cy = (origin.y - b.y) * ppu + offY;
        float r = model.bubbleRadius * ppu;
        // Bubbles 1, 5, 9 and so on are lit, counting from 0.
        Color base = i % 4 == 1 ? model.popActiveColor : model.popNormalColor;
        // The box is one pixel wider than the bubble to take in its soft edge, and is cut to the
        // tile so the writes below stay within the pixels.
        int x0 = std::max(0, static_cast<int>(cx - r - 1)), x1 = std::min(pixels - 1, static_cast<int>(cx + r + 1));
        int y0 = std::max(0, static_cast<int>(cy - r - 1)), y1 = std::min(pixels - 1, static_cast<int>(cy + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Color dome = Dome(x + 0.5f, y + 0.5f, cx, cy, r, base);
                if (dome.a <= 0) continue;
                unsigned& px = sprite->pixels[static_cast<size_t>(y) * pixels + x];
                // Blended rather than stored, so the rim of the dome mixes with the cup already
                // painted beneath it.
                px = Pack(Over(dome, Unpack(px)));
            }
    }
    return sprite;
}

SpritePtr PaintTheme(SkinName theme, int pixels) {
    int index = static_cast<int>(theme) - static_cast<int>(SkinName::Background_1);
    // Small tiles are painted at 96 pixels at least and then brought to size by Cover.
    SpritePtr backdrop = BackdropArt::Theme(index, std::max(pixels, 96), std::max(pixels, 96));
    SpritePtr square = BackdropArt::Cover(*backdrop, pixels, pixels);
    // A copy, since the corners and rim are written into it and a SpritePtr gives read-only
    // access.
    auto sprite = std::make_shared<Sprite>(*square);
    sprite->name = std::string("theme_") + ToString(theme) + "_" + std::to_string(pixels);
    // Rounded corners and a soft light rim, like a card of the shop.
    const float radius = pixels * 0.2f, rim = std::max(1.5f, pixels * 0.035f);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // How far the pixel lies beyond the straight part on each axis, 0 within it. At 128
            // pixels the radius is 25.6 and the straight part reaches 38.4 from the centre, so the
            // leftmost pixel in the middle row gets qx = 25.1 and `inside` = 0.5.
            float qx = std::max(std::abs(px - pixels / 2.f) - (pixels / 2.f - radius), 0.f);
            float qy = std::max(std::abs(py - pixels / 2.f) - (pixels / 2.f - radius), 0.f);
            float inside = radius - std::hypot(qx, qy);  // distance in from the rounded edge
            unsigned& p = sprite->pixels[static_cast<size_t>(y) * pixels + x];
            Color c = Unpack(p);
            if (inside < rim) c = Over(Color(1, 1, 1, 0.85f * Clamp01(rim - inside + 0.5f) * Clamp01(inside + 0.5f)), c);
            // The alpha is replaced, not multiplied: the tile's shape alone decides it, whatever
            // the backdrop had.
            c.a = Clamp01(inside + 0.5f);
            p = Pack(c);
        }
    return sprite;
}

}  // namespace

int PixelSize(ImageType type) {
    switch (type) {
        case ImageType::Small_32: return 32;
        case ImageType::Small_64: return 64;
        case ImageType::Medium_128: return 128;
        case ImageType::Large_256: return 256;
        case ImageType::Large_512: return 512;
    }
    // Reached only by a value that none of the cases names.
    return 128;
}

SpritePtr Gold(ImageType size) { return Cached("gold", size, PaintGold); }
SpritePtr Diamond(ImageType size) { return Cached("diamond", size, PaintDiamond); }
SpritePtr Model(const BoardModelData& model, ImageType size) {
    // The key holds the model's name and nothing else of it, so two models must not share a name.
    // The lambda may hold `model` by reference because Cached runs it before returning.
    return Cached("model_" + model.name, size, [&](int pixels) { return PaintModel(model, pixels); });
}
SpritePtr Theme(SkinName theme, ImageType size) {
    return Cached(std::string("theme_") + ToString(theme), size, [&](int pixels) { return PaintTheme(theme, pixels); });
}

}  // namespace ItemArt
