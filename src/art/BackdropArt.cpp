#include "art/BackdropArt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <string>

#include "art/Palette.h"
#include "engine/PictureStore.h"
#include "engine/PixelBlend.h"
#include "engine/Threads.h"

namespace {

// A backdrop is painted a band of rows at a time (a full-screen canvas of floats is 8 MB): `w` x `h`
// is the whole picture, rows `top` to `bottom` (exclusive) are the ones held. Every step paints
// only the rows held, so a pixel gets the same strokes in the same order as in one pass. The
// gradient comes first and sets every pixel held, so one canvas can move on to the next band.
struct Canvas {
    int w, h;
    int top = 0, bottom = 0;
    std::vector<Color> px;
    Canvas(int width, int height) : w(width), h(height) {}
    void Hold(int firstRow, int endRow) {
        top = firstRow;
        bottom = endRow;
        px.resize(static_cast<size_t>(w) * (endRow - firstRow));
    }
    Color& at(int x, int y) { return px[static_cast<size_t>(y - top) * w + x]; }
    int FirstRow(int y) const { return std::max(top, y); }
    int LastRow(int y) const { return std::min(bottom - 1, y); }
    void Blend(int x, int y, Color c, float a) {
        if (a <= 0) return;
        Color& d = at(x, y);
        a = std::min(a, 1.f);
        d = Color(d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1);
    }
};

// A tiny fixed generator: the same theme always gets the same picture.
struct Dice {
    unsigned state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

void Gradient(Canvas& c, Color top, Color bottom) {
    Color mid = Lerp(top, bottom, 0.55f);
    for (int y = c.top; y < c.bottom; ++y) {
        float v = (y + 0.5f) / c.h;
        Color row = v < 0.45f ? Lerp(top, mid, v / 0.45f) : Lerp(mid, bottom, (v - 0.45f) / 0.55f);
        for (int x = 0; x < c.w; ++x) c.at(x, y) = row;
    }
}

// A soft light: strongest at the centre, fading out smoothly to nothing at `radius`.
void Glow(Canvas& c, float cx, float cy, float radius, Color color, float strength) {
    int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(c.w - 1, static_cast<int>(cx + radius));
    int y0 = c.FirstRow(std::max(0, static_cast<int>(cy - radius)));
    int y1 = c.LastRow(std::min(c.h - 1, static_cast<int>(cy + radius)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x - cx, y - cy) / radius;
            if (d >= 1) continue;
            float f = 1 - d;
            c.Blend(x, y, color, strength * f * f);
        }
}

// A round shape with an antialiased rim; `rim` > 0 adds a lighter edge, like a floating bubble.
void Disc(Canvas& c, float cx, float cy, float r, Color color, float alpha, float rim = 0) {
    int x0 = std::max(0, static_cast<int>(cx - r - 2)), x1 = std::min(c.w - 1, static_cast<int>(cx + r + 2));
    int y0 = c.FirstRow(std::max(0, static_cast<int>(cy - r - 2)));
    int y1 = c.LastRow(std::min(c.h - 1, static_cast<int>(cy + r + 2)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float cover = std::clamp(r - d + 0.5f, 0.f, 1.f);
            if (cover <= 0) continue;
            float a = alpha;
            if (rim > 0) a += rim * std::pow(std::clamp(d / r, 0.f, 1.f), 6.f);
            c.Blend(x, y, color, a * cover);
        }
}

// Several round lobes blended once as one shape, so their overlaps never show.
void Cloud(Canvas& c, const std::vector<Vector3>& lobes, Color color, float alpha) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vector3& l : lobes) {
        x0 = std::min(x0, l.x - l.z), x1 = std::max(x1, l.x + l.z);
        y0 = std::min(y0, l.y - l.z), y1 = std::max(y1, l.y + l.z);
    }
    for (int y = c.FirstRow(std::max(0, static_cast<int>(y0) - 1)); y <= c.LastRow(std::min(c.h - 1, static_cast<int>(y1) + 1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0) - 1); x <= std::min(c.w - 1, static_cast<int>(x1) + 1); ++x) {
            float cover = 0;
            for (const Vector3& l : lobes)
                cover = std::max(cover, std::clamp(l.z - std::hypot(x + 0.5f - l.x, y + 0.5f - l.y) + 0.5f, 0.f, 1.f));
            c.Blend(x, y, color, alpha * cover);
        }
}

// A crescent: the disc at (cx, cy) less the one shifted by (dx, dy), antialiased on both edges.
void Crescent(Canvas& c, float cx, float cy, float r, float dx, float dy, Color color) {
    for (int y = c.FirstRow(std::max(0, static_cast<int>(cy - r - 2))); y <= c.LastRow(std::min(c.h - 1, static_cast<int>(cy + r + 2))); ++y)
        for (int x = std::max(0, static_cast<int>(cx - r - 2)); x <= std::min(c.w - 1, static_cast<int>(cx + r + 2)); ++x) {
            float inside = std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.f, 1.f);
            float cut = std::clamp(r * 0.92f - std::hypot(x + 0.5f - cx - dx, y + 0.5f - cy - dy) + 0.5f, 0.f, 1.f);
            c.Blend(x, y, color, inside * (1 - cut));
        }
}

// Rolling ground along the bottom: a sum of two waves, filled below with a soft top edge.
void Hills(Canvas& c, float baseY, float amplitude, float waves, float phase, Color color, float alpha) {
    // The waves never rise above baseY - amplitude: a band wholly above that gets nothing.
    if (c.bottom < static_cast<int>(baseY - amplitude) - 2) return;
    for (int x = 0; x < c.w; ++x) {
        float u = static_cast<float>(x) / c.w;
        float top = baseY + amplitude * (std::sin((u * waves + phase) * 6.2832f) * 0.7f +
                                         std::sin((u * waves * 2.3f + phase * 1.7f) * 6.2832f) * 0.3f);
        int start = c.FirstRow(std::max(0, static_cast<int>(top) - 1));
        for (int y = start; y < c.bottom; ++y) c.Blend(x, y, color, alpha * std::clamp(y + 1 - top, 0.f, 1.f));
    }
}

void FloatingBubbles(Canvas& c, Dice& dice, int count, Color color, float maxY) {
    for (int i = 0; i < count; ++i) {
        float r = dice.Range(0.025f, 0.075f) * c.w;
        Disc(c, dice.Range(0, c.w), dice.Range(0.05f, maxY) * c.h, r, color, dice.Range(0.05f, 0.10f), 0.25f);
    }
}

void Paint(Canvas& c, int theme) {
    const SkinName names[] = {SkinName::Background_1, SkinName::Background_2, SkinName::Background_3,
                              SkinName::Background_4};
    const Palette::Backdrop p = Palette::BackdropFor(names[theme]);
    Dice dice{static_cast<unsigned>(theme * 7919 + 17)};
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    Gradient(c, p.top, p.bottom);
    switch (theme) {
        case 1:  // lagoon: light from the surface, rings of bubbles, rolling waves
            Glow(c, W * 0.5f, -H * 0.05f, W * 0.9f, p.glow, 0.45f);
            FloatingBubbles(c, dice, 16, p.glow, 0.8f);
            Hills(c, H * 0.80f, H * 0.015f, 3, 0.1f, Lerp(p.bottom, p.glow, 0.3f), 0.35f);
            Hills(c, H * 0.86f, H * 0.018f, 2.2f, 0.6f, Lerp(p.top, p.bottom, 0.55f), 0.45f);
            Hills(c, H * 0.93f, H * 0.012f, 4, 0.3f, Lerp(p.top, p.bottom, 0.35f), 0.55f);
            break;
        case 2:  // sunset: a low sun behind two ridges, a few drifting clouds
            Glow(c, W * 0.5f, H * 0.68f, W * 0.85f, p.glow, 0.55f);
            Disc(c, W * 0.5f, H * 0.68f, W * 0.16f, p.glow, 0.85f);
            for (int i = 0; i < 4; ++i) {
                float cy = dice.Range(0.12f, 0.45f) * H, cx = dice.Range(0.1f, 0.9f) * W, r = dice.Range(0.05f, 0.08f) * W;
                Cloud(c, {{cx - r * 1.1f, cy, r * 0.8f}, {cx, cy - r * 0.35f, r}, {cx + r * 1.1f, cy, r * 0.8f}}, p.glow, 0.2f);
            }
            Hills(c, H * 0.74f, H * 0.03f, 1.4f, 0.2f, Lerp(p.top, p.bottom, 0.45f), 0.8f);
            Hills(c, H * 0.84f, H * 0.025f, 2.1f, 0.7f, Lerp(p.top, p.bottom, 0.2f), 0.9f);
            break;
        case 3:  // night: a crescent moon, scattered stars, dark hills
            for (int i = 0; i < 90; ++i) {
                float x = dice.Range(0, W), y = dice.Range(0, 0.62f) * H, r = dice.Range(0.9f, 2.4f);
                Disc(c, x, y, r, Palette::White, dice.Range(0.35f, 0.9f));
            }
            Glow(c, W * 0.72f, H * 0.24f, W * 0.35f, p.glow, 0.35f);
            Crescent(c, W * 0.72f, H * 0.24f, W * 0.085f, W * 0.04f, -W * 0.025f, p.glow);
            FloatingBubbles(c, dice, 6, p.glow, 0.7f);
            Hills(c, H * 0.82f, H * 0.03f, 1.6f, 0.4f, Lerp(p.top, p.bottom, 0.25f), 0.85f);
            Hills(c, H * 0.90f, H * 0.02f, 2.6f, 0.9f, p.top, 0.9f);
            break;
        default:  // dusk: a warm glow, floating bubbles, soft hills
            Glow(c, W * 0.82f, H * 0.18f, W * 0.75f, p.glow, 0.5f);
            FloatingBubbles(c, dice, 12, p.glow, 0.75f);
            Hills(c, H * 0.82f, H * 0.025f, 1.5f, 0.0f, Lerp(p.bottom, p.top, 0.35f), 0.55f);
            Hills(c, H * 0.89f, H * 0.02f, 2.2f, 0.5f, Lerp(p.bottom, p.top, 0.6f), 0.7f);
            break;
    }
}

unsigned Pack(Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(PixelBlend::ToByte(v)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Bands painted at once: a few workers, each holding one band at a time. A theme is on the way to
// the first frame, and each band gets the same strokes whichever worker paints it.
constexpr int PAINTERS = 4;

void PaintBands(Sprite& sprite, int index, int bandRows) {
    const int bands = (sprite.height + bandRows - 1) / bandRows;
    std::atomic<int> next{0};
    auto paintBands = [&] {
        Canvas band(sprite.width, sprite.height);
        for (int b = next++; b < bands; b = next++) {
            const int top = b * bandRows;
            band.Hold(top, std::min(sprite.height, top + bandRows));
            Paint(band, index);
            std::transform(band.px.begin(), band.px.end(),
                           sprite.pixels.begin() + static_cast<long>(top) * sprite.width, Pack);
        }
    };
    std::vector<std::future<void>> helpers;  // joined before `next` goes, even if a band throws
    for (int i = 1; i < std::min(PAINTERS, bands); ++i) helpers.push_back(std::async(SIDE_BY_SIDE, paintBands));
    paintBands();
    for (auto& helper : helpers) helper.get();
}

}  // namespace

namespace BackdropArt {

SpritePtr Theme(int index, int width, int height, int bandRows) {
    if (index < 0 || index >= THEME_COUNT) index = 0;
    bandRows = std::max(1, bandRows);
    width = std::max(1, width);
    height = std::max(1, height);
    const std::string name = "Background_" + std::to_string(index + 1);
    const std::string key = name + "-" + std::to_string(width) + "x" + std::to_string(height);
    return PictureStore::Kept(key, width, height, [&] {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = name;
        sprite->width = width;
        sprite->height = height;
        sprite->pixels.resize(static_cast<size_t>(width) * height);
        PaintBands(*sprite, index, bandRows);
        return SpritePtr(sprite);
    });
}

std::vector<SpritePtr> Themes() {
    // Painting a theme is pure pixel work; painting them side by side keeps the boot short.
    std::vector<std::future<SpritePtr>> painting;
    for (int i = 0; i < THEME_COUNT; ++i) painting.push_back(std::async(SIDE_BY_SIDE, [i] { return Theme(i); }));
    std::vector<SpritePtr> out;
    for (auto& theme : painting) out.push_back(theme.get());
    return out;
}

SpritePtr Cover(const Sprite& source, int width, int height) {
    auto out = std::make_shared<Sprite>();
    out->name = source.name;
    out->width = std::max(1, width);
    out->height = std::max(1, height);
    out->pixels.assign(static_cast<size_t>(out->width) * out->height, 0x000000FFu);
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() < static_cast<size_t>(source.width) * source.height)
        return out;
    // One scale for both axes, the larger one, so the picture fills the output.
    const float scale = std::max(static_cast<float>(out->width) / source.width,
                                 static_cast<float>(out->height) / source.height);
    const float offX = (source.width - out->width / scale) * 0.5f, offY = (source.height - out->height / scale) * 0.5f;
    auto channel = [](unsigned p, int shift) { return static_cast<float>((p >> shift) & 0xFF); };
    for (int y = 0; y < out->height; ++y) {
        float sy = std::clamp(offY + (y + 0.5f) / scale - 0.5f, 0.f, static_cast<float>(source.height - 1));
        int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, source.height - 1);
        float fy = sy - y0;
        for (int x = 0; x < out->width; ++x) {
            float sx = std::clamp(offX + (x + 0.5f) / scale - 0.5f, 0.f, static_cast<float>(source.width - 1));
            int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, source.width - 1);
            float fx = sx - x0;
            unsigned a = source.pixels[static_cast<size_t>(y0) * source.width + x0];
            unsigned b = source.pixels[static_cast<size_t>(y0) * source.width + x1];
            unsigned c = source.pixels[static_cast<size_t>(y1) * source.width + x0];
            unsigned d = source.pixels[static_cast<size_t>(y1) * source.width + x1];
            unsigned packed = 0;
            for (int shift : {24, 16, 8, 0}) {
                float top = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * fx;
                float bottom = channel(c, shift) + (channel(d, shift) - channel(c, shift)) * fx;
                packed |= static_cast<unsigned>(PixelBlend::RoundUp(top + (bottom - top) * fy)) << shift;
            }
            out->pixels[static_cast<size_t>(y) * out->width + x] = packed;
        }
    }
    return out;
}

}  // namespace BackdropArt
