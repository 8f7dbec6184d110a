/*
 * Turns a colour function over 0..1 picture space into a sprite of packed pixels, averaging
 * several shader points per pixel. Large pictures are cut into horizontal bands painted by several
 * threads into one shared pixel buffer, small ones in a single pass. One process-wide stop flag,
 * checked before each row, ends all painting early, and the kept variant also hands it to the
 * picture store as its test for a finished picture. The shape, blending and dome helpers hold no
 * state, so shaders may call them from several bands at once.
 */
#include "art/Raster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <numbers>
#include <string>

#include "engine/PictureStore.h"
#include "engine/PixelBlend.h"
#include "engine/Threads.h"

namespace Raster {
namespace {

// Red goes in the highest byte and alpha in the lowest.
unsigned Pack(Color c) {
    auto b = [](float v) { return static_cast<unsigned>(PixelBlend::ToByte(v)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

}  // namespace

namespace {

std::atomic<bool>& Stopped() {
    // The flag is never deleted, so static destruction cannot end its life while a worker still
    // reads it.
    static std::atomic<bool>& stopped = *new std::atomic<bool>(false);  // read by painters up to the very end
    return stopped;
}

// Rows [top, bottom) of the picture, each pixel the average of sub x sub shader points.
void RasterizeRows(Sprite& sprite, int top, int bottom, const Shader& shade, int sub) {
    const int width = sprite.width, height = sprite.height;
    for (int y = top; y < bottom; ++y) {
        // Relaxed order is enough because the flag guards no other data. Rows left unpainted keep
        // the zeros from the resize.
        if (Stopped().load(std::memory_order_relaxed)) return;
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < sub; ++sy)
                for (int sx = 0; sx < sub; ++sx) {
                    // Points sit at the centres of the sub-cells: with sub 4, pixel 0 is sampled
                    // at 0.125, 0.375, 0.625 and 0.875 of its width.
                    Color c = shade((x + (sx + 0.5f) / sub) / width, (y + (sy + 0.5f) / sub) / height);
                    // Weighting by alpha keeps transparent points from darkening edges: one opaque
                    // red point among four gives pure red at alpha 0.25.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            Color px = a > 0 ? Color(r / a, g / a, b / a, a / (sub * sub)) : Color(0, 0, 0, 0);
            sprite.pixels[static_cast<size_t>(y) * width + x] = Pack(px);
        }
    }
}

// Shader points from which a picture is worth painting in bands side by side (a mode card is
// 400 thousand; an icon 150 thousand). A mode card is the longest wait on the way to the home
// screen, so it is cut finely.
constexpr long BANDS_FROM = 250000;
constexpr int BANDS = 8;

}  // namespace

SpritePtr Rasterize(const char* name, int width, int height, const Shader& shade, int samples) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.resize(static_cast<size_t>(width) * height);
    const int sub = std::max(1, samples);
    // At 4 samples a 124x124 picture has 246016 points and takes one pass, while 125x125 reaches
    // 250000 and is split.
    if (!HAS_THREADS || static_cast<long>(width) * height * sub * sub < BANDS_FROM || height < BANDS) {
        RasterizeRows(*sprite, 0, height, shade, sub);
        return sprite;
    }
    // Every pixel depends only on the shader, so bands give the same picture as one pass.
    std::vector<std::future<void>> bands;
    for (int i = 1; i < BANDS; ++i)
        bands.push_back(std::async(std::launch::async, [&sprite, &shade, sub, i, height] {
            // Each band ends where the next begins, even when the height does not divide evenly:
            // height 100 gives edges 0, 12, 25, 37 and so on to 100. No two threads write the same
            // row.
            RasterizeRows(*sprite, height * i / BANDS, height * (i + 1) / BANDS, shade, sub);
        }));
    RasterizeRows(*sprite, 0, height / BANDS, shade, sub);
    // The workers hold references to the local sprite and the caller's shader, so all must finish
    // before returning. A shader's exception resurfaces here.
    for (auto& band : bands) band.get();
    return sprite;
}

SpritePtr RasterizeKept(const char* name, int width, int height, const Shader& shade, int samples) {
    // The shader is not part of the key, so two different drawings need different names.
    const std::string key = std::string(name) + "-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                            std::to_string(samples);
    return PictureStore::Kept(key, width, height, [&] { return Rasterize(name, width, height, shade, samples); },
                              [] { return !Stopped().load(); });
}

void StopPainting() { Stopped().store(true); }

bool InPolygon(float x, float y, const std::vector<Vector2>& poly) {
    bool in = false;
    // Counts edge crossings to one side of the point; an odd count means inside. The differing y
    // test also rules out horizontal edges, which would divide by zero.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > y) != (poly[j].y > y) &&
            x < (poly[j].x - poly[i].x) * (y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    constexpr float kPi = std::numbers::pi_v<float>;
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y runs down, and steps 36 degrees, alternating outer and inner
        // corners.
        float a = -kPi / 2 + i * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

float Dist(float x, float y, float cx, float cy) {
    float dx = x - cx, dy = y - cy;
    return std::sqrt(dx * dx + dy * dy);
}

float SegmentDistance(float x, float y, Vector2 a, Vector2 b) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float len2 = vx * vx + vy * vy;
    // Clamping makes points beyond an end measure to that end; a segment of zero length counts as
    // its point a.
    float t = len2 > 0 ? std::clamp(((x - a.x) * vx + (y - a.y) * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return Dist(x, y, a.x + t * vx, a.y + t * vy);
}

Color Over(Color under, Color over) {
    float a = over.a + under.a * (1 - over.a);
    if (a <= 0) return Color(0, 0, 0, 0);
    // Dividing by the joint alpha returns to straight colour: half-opaque white on half-opaque
    // black gives alpha 0.75 and grey 0.67.
    auto mix = [&](float u, float o) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
    return Color(mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), a);
}

Color Dome(float x, float y, float cx, float cy, float r, Color base, float glow) {
    if (std::fabs(x - cx) > r || std::fabs(y - cy) > r) return Color(0, 0, 0, 0);
    float d = Dist(x, y, cx, cy) / r;
    if (d > 1) return Color(0, 0, 0, 0);
    // Darker towards the rim, a soft highlight up and to the left.
    float rim = 1 - 0.28f * d * d * d;
    float hx = (x - (cx - r * 0.35f)) / r, hy = (y - (cy - r * 0.38f)) / r;
    // The highlight fades to nothing about 0.47 radii from its centre.
    float highlight = std::max(0.0f, 1 - (hx * hx + hy * hy) * 4.5f);
    float lift = 0.18f * glow;
    Color c(base.r * rim + lift, base.g * rim + lift, base.b * rim + lift, 1);
    return Color(Lerp(c.r, 1.0f, highlight * 0.7f), Lerp(c.g, 1.0f, highlight * 0.7f), Lerp(c.b, 1.0f, highlight * 0.7f), 1);
}

}  // namespace Raster
