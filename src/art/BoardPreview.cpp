/*
 * Draws a board model as a slab that sways around its vertical axis, using stacked flat polygons
 * instead of a 3D mesh. Draw calls Prepare when the model pointer changes, which caches the
 * outlines and their bounds, and then fits those bounds into the widget's rectangle. Each frame it
 * projects the cached outlines at several depths from back to front and sets the bubbles on the
 * front face. m_Scratch is refilled for each polygon, so its contents do not outlast one fill.
 */
#include "art/BoardPreview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/RectLayout.h"
#include "engine/Time.h"

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.f;
constexpr int SIDE_LAYERS = 5;

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }
}  // namespace

// With the defaults of 30 degrees and 5 seconds, the yaw reaches 30 at 1.25 s and -30 at 3.75 s. A
// swaySeconds of zero or less holds the toy facing front.
float BoardPreview::CurrentYaw() const {
    if (yawOverride >= -360) return yawOverride;
    const float phase = swaySeconds > 0 ? Time::time() / swaySeconds : 0;
    return swayDegrees * std::sin(phase * 2 * std::numbers::pi_v<float>);
}

void BoardPreview::Prepare() {
    // Only the address is remembered, so changing a model in place does not rebuild the outlines.
    m_Prepared = sharedMesh.get();
    m_Outlines.clear();
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const BoardShape& shape : sharedMesh->shapes) {
        m_Outlines.push_back(BoardArt::Outline(shape, 36));
        for (Vector2 p : m_Outlines.back()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // Without shapes the bounds would keep their huge starting values; zero makes the extent empty
    // and Draw returns early.
    if (m_Outlines.empty()) lo = hi = {};
    m_Center = (lo + hi) * 0.5f;
    m_Extent = hi - lo;
}

void BoardPreview::Draw(Painter& painter, const DrawContext& context) {
    if (!sharedMesh) return;
    if (m_Prepared != sharedMesh.get()) Prepare();
    // Also guards the divisions in the scale below.
    if (m_Extent.x <= 0 || m_Extent.y <= 0) return;

    const Rect area = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    const float scale = 0.86f * std::min(area.w / m_Extent.x, area.h / m_Extent.y);
    const Vector2 middle{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    const float yaw = CurrentYaw() * DEG;
    const float cosYaw = std::cos(yaw), sinYaw = std::sin(yaw);
    const float alpha = color.a * context.alpha;
    const Color tint = sharedMaterials.empty() ? Color{1, 1, 1, 1} : sharedMaterials[0];

    // Model point at depth z (towards the viewer) to the screen.
    auto project = [&](Vector2 p, float z) {
        // Only x depends on the turn, so there is no perspective: at 30 degrees a point 0.35 in
        // front of the centre shifts right by 0.175 units.
        const float x = (p.x - m_Center.x) * cosYaw + z * sinYaw;
        return Vector2{middle.x + x * scale, middle.y - (p.y - m_Center.y) * scale};
    };

    // A soft floor shadow under the toy.
    {
        const float w = m_Extent.x * scale * (0.42f + 0.06f * std::fabs(sinYaw)), h = m_Extent.y * scale * 0.05f;
        const Vector2 c{middle.x, middle.y + m_Extent.y * scale * 0.5f + h * 0.6f};
        m_Scratch.clear();
        for (int i = 0; i < 28; ++i) {
            const float a = i * 2 * std::numbers::pi_v<float> / 28;
            m_Scratch.push_back({c.x + std::cos(a) * w, c.y + std::sin(a) * h});
        }
        painter.FillPolygon(m_Scratch, {0.08f, 0.04f, 0.16f, 0.28f * alpha});
    }

    // Back to front: the side of the slab as darker layers, then the lit front face.
    const float back = -thickness * 0.5f, front = thickness * 0.5f;
    // Later layers cover earlier ones, so the order must run from back to front. The side layers
    // brighten from 0.52 to 0.68 of the colour, and the last layer is the unshaded face.
    for (int layer = 0; layer <= SIDE_LAYERS; ++layer) {
        const float t = static_cast<float>(layer) / SIDE_LAYERS;
        const float z = back + (front - back) * t;
        const bool face = layer == SIDE_LAYERS;
        for (size_t s = 0; s < m_Outlines.size(); ++s) {
            Color c = Tint(sharedMesh->shapes[s].color, tint);
            c = face ? c : Shade(c, 0.52f + 0.2f * t);
            c.a *= alpha;
            m_Scratch.clear();
            for (Vector2 p : m_Outlines[s]) m_Scratch.push_back(project(p, z));
            painter.FillPolygon(m_Scratch, c);
        }
    }

    // The bubbles sit in the front face; they narrow a little as the toy turns away.
    const float radius = sharedMesh->bubbleRadius * scale * (0.9f + 0.1f * cosYaw);
    const Color bubble = Tint(sharedMesh->popNormalColor, Color{1, 1, 1, alpha});
    Color cupRim = Shade(Tint(sharedMesh->bodyColor, tint), 0.72f);
    cupRim.a *= alpha;
    for (Vector2 cup : sharedMesh->bubbles) {
        // Slightly in front of the face, so the bubbles shift a little further than the slab as it
        // turns.
        const Vector2 at = project(cup, front + 0.08f);
        painter.FillCircle({at.x, at.y + radius * 0.12f}, radius * 1.06f, cupRim);
        painter.DrawDome(at, radius, bubble, 0.25f);
    }
}
