#include "engine/VisualEffect.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
constexpr float TAU = 6.28318530718f;

// A band between two radii whose alpha runs from `inner` to `outer` colour.
void GradientBand(Painter& painter, Vector2 c, float r0, float r1, Color inner, Color outer) {
    int segments = std::clamp(static_cast<int>(r1 * 0.6f), 24, 96);
    std::vector<Vertex> v;
    v.reserve(segments * 6);
    for (int i = 0; i < segments; ++i) {
        float a0 = TAU * i / segments, a1 = TAU * (i + 1) / segments;
        Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        Vertex p0{c + d0 * r0, inner, {}}, p1{c + d1 * r0, inner, {}};
        Vertex q0{c + d0 * r1, outer, {}}, q1{c + d1 * r1, outer, {}};
        v.insert(v.end(), {p0, q0, q1, p0, q1, p1});
    }
    painter.FillTriangles(v);
}
}  // namespace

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
    float unit = context.pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
    float ring = GetFloat("CircleSize") * unit;
    float reach = std::max(0.0f, GetFloat("EffectSize")) * unit;
    if (ring <= 0) return;

    World* world = World::CurrentOrNull();
    float now = world ? world->time : 0;
    float breath = 0.5f + 0.5f * std::sin(TAU * pulseSpeed * now);
    float pulse = 1 - pulseDepth + pulseDepth * breath;  // pulseDepth..1

    Color ringColor = GetVector4("CircleColor").ToColor();
    Color glow = GetVector4("Color").ToColor();
    ringColor.a *= context.alpha * color.a;
    glow.a *= context.alpha * color.a;

    Vector2 c = context.worldToScreen(t.position());
    float thickness = std::max(2.0f, ring * 0.07f);
    if (reach > 0 && glow.a > 0) {
        float outer = ring + reach * pulse;
        GradientBand(painter, c, ring, outer, glow.WithAlpha(glow.a * (0.55f + 0.45f * breath)), glow.WithAlpha(0));
        // A faint inner glow so the ring sits on the bubble rather than floating over it.
        GradientBand(painter, c, std::max(0.0f, ring - reach * 0.5f), ring, glow.WithAlpha(0), glow.WithAlpha(glow.a * 0.4f));
    }
    if (ringColor.a > 0) painter.StrokeCircle(c, ring, thickness, ringColor.WithAlpha(ringColor.a * (0.75f + 0.25f * breath)));
}
