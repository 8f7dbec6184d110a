/*
 * Draws a ring with a soft glow that breathes over time. Draw turns the named sizes into pixels,
 * fetches a glow picture from a small cache shared by all effects, tints it, and strokes the ring
 * on top. The breath changes only the opacity, so a steady effect reuses one picture from frame to
 * frame instead of painting a new one.
 */
#include "engine/VisualEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AmbientMotion.h"
#include "engine/GameObject.h"
#include "engine/PixelBlend.h"
#include "engine/World.h"

namespace {
constexpr float TAU = 6.28318530718f;

// Eases from 0 to 1 between the edges: with edges 10 and 20, x = 12.5 gives t = 0.25 and a result
// of about 0.16.
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
}  // namespace

namespace {
// Glow pictures are shared by every effect: lit bubbles come and go by the hundred in a game, and
// all of them glow at the same few sizes and colours. The most recently used are kept.
struct Glow {
    float ring, reach;
    Color color;
    SpritePtr picture;
};
std::vector<Glow>& GlowsKept() {
    static std::vector<Glow> kept;
    return kept;
}
size_t g_GlowsPainted = 0;

SpritePtr PaintGlow(float ring, float reach, Color glow) {
    ++g_GlowsPainted;
    // Two spare pixels leave a clear border: ring 20 with reach 10 gives half 32, a picture 64
    // pixels square.
    int half = static_cast<int>(std::ceil(ring + reach + 2));
    int size = half * 2;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "ring glow";
    sprite->width = sprite->height = size;
    sprite->pixels.resize(static_cast<size_t>(size) * size);
    auto byte = [](float v) { return static_cast<unsigned>(PixelBlend::ToByte(v)); };
    // Red sits in the highest byte and the lowest is left free for the alpha, which is the only
    // part that differs between pixels.
    unsigned rgb = (byte(glow.r) << 24) | (byte(glow.g) << 16) | (byte(glow.b) << 8);
    float inner = std::max(0.0f, ring - reach * 0.5f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the 0.5, so the picture is symmetric about
            // its middle.
            float d = std::hypot(x + 0.5f - half, y + 0.5f - half);
            float a = 0;
            if (d >= inner && d < ring) a = 0.4f * SmoothStep(inner, ring, d);  // a faint glow just inside
            else if (d >= ring) a = 1 - SmoothStep(ring, ring + reach, d);     // fading out beyond the ring
            sprite->pixels[static_cast<size_t>(y) * size + x] = rgb | byte(a * glow.a);
        }
    return sprite;
}
}  // namespace

SpritePtr VisualEffect::GlowPicture(float ringPx, float reachPx, Color glow) {
    constexpr size_t KEPT = 8;
    // Sizes snap to half pixels so that near-equal ones share a picture: 20.3 becomes 20.5 and
    // 20.2 becomes 20.
    float ring = std::round(ringPx * 2) / 2, reach = std::round(reachPx * 2) / 2;
    std::vector<Glow>& kept = GlowsKept();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->ring == ring && it->reach == reach && it->color == glow) {
            // Moves the hit to the front and shifts those before it back by one, which keeps the
            // list ordered by last use.
            std::rotate(kept.begin(), it, it + 1);
            return kept.front().picture;
        }
    kept.insert(kept.begin(), Glow{ring, reach, glow, PaintGlow(ring, reach, glow)});
    // The last entry is the least recently used. Dropping it only releases the cache's share, so a
    // caller still holding that picture can go on using it.
    if (kept.size() > KEPT) kept.pop_back();
    return kept.front().picture;
}

size_t VisualEffect::GlowPicturesKept() { return GlowsKept().size(); }
size_t VisualEffect::GlowPicturesPainted() { return g_GlowsPainted; }

VisualEffect::VisualEffect() {
    SetVector4("CircleColor", Color(1, 1, 1, 0.9f));
    SetVector4("Color", Color(1, 1, 1, 0.5f));
    SetFloat("CircleSize", 0.6f);
    SetFloat("EffectSize", 0.25f);
}

Vector4 VisualEffect::GetVector4(const std::string& name, Vector4 fallback) const {
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? fallback : it->second;
}
float VisualEffect::GetFloat(const std::string& name, float fallback) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? fallback : it->second;
}

void VisualEffect::Draw(Painter& painter, const DrawContext& context) {
    if (!context.worldToScreen) return;
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // The larger axis sets the size, so an uneven scale such as (2, 1) still gives a circle, sized
    // by 2.
    float unit = context.pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
    float ring = GetFloat("CircleSize") * unit;
    float reach = std::max(0.0f, GetFloat("EffectSize")) * unit;
    if (ring <= 0) return;

    World* world = World::CurrentOrNull();
    float now = world ? world->time : 0;
    // Breathing is ambient motion: with nobody about the ring settles at half breath.
    float sway = world ? AmbientMotion::Of(*world).Amount() : 1;
    // With sway 1 this runs from 0 to 1; with sway 0 it rests at 0.5.
    float breath = 0.5f + sway * 0.5f * std::sin(TAU * pulseSpeed * now);

    Color ringColor = GetVector4("CircleColor").ToColor();
    Color glow = GetVector4("Color").ToColor();
    ringColor.a *= context.alpha * color.a;
    glow.a *= context.alpha * color.a;

    Vector2 c = context.worldToScreen(t.position());
    float thickness = std::max(2.0f, ring * 0.07f);
    if (reach > 0 && glow.a > 0) {
        // The alpha is left out of the picture and applied as a tint below, so fading effects do
        // not fill the cache with copies. The depth trims the reach by a fixed share: 0.2 leaves
        // 90 percent.
        SpritePtr picture = GlowPicture(ring, reach * (1 - pulseDepth * 0.5f), glow.WithAlpha(1));
        // Taken from the picture and not from the ring, because rounding and the border make it
        // larger; this draws it at its own pixel size.
        float half = picture->width / 2.0f;
        painter.DrawSprite(*picture, {c.x - half, c.y - half, 2 * half, 2 * half},
                           Color(1, 1, 1, glow.a * (0.55f + 0.45f * breath)));
    }
    // The ring breathes less than the glow, between 75 and 100 percent of its alpha at full sway,
    // against 55 to 100.
    if (ringColor.a > 0) painter.StrokeCircle(c, ring, thickness, ringColor.WithAlpha(ringColor.a * (0.75f + 0.25f * breath)));
}
