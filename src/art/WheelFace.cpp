#include "art/WheelFace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Palette.h"
#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.f;

Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
}  // namespace

Vector2 WheelFace::Around(Vector2 center, float radius, float degrees) {
    const float a = degrees * DEG;
    return {center.x - radius * std::sin(a), center.y - radius * std::cos(a)};
}

int WheelFace::SegmentCount() const {
    int views = 0;
    for (const auto& child : gameObject()->children()) views += child->activeSelf() ? 1 : 0;
    return views > 0 ? views : segments;
}

void WheelFace::Draw(Painter& painter, const DrawContext& context) {
    const int count = SegmentCount();
    const Rect area = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    const Vector2 c{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    const float R = std::min(area.w, area.h) * 0.5f;
    if (R <= 1 || count <= 0) return;
    const float alpha = color.a * context.alpha;
    const float turn = RectLayout::ComputeRotation(transform());

    DrawRim(painter, c, R, alpha);

    // Bulbs round the rim: every other one lit, swapping as the wheel waits or spins.
    const bool swap = blinkSeconds > 0 && static_cast<long>(Time::realtimeSinceStartup() / blinkSeconds) % 2 == 1;
    const Look look{count, bulbs, R, segmentColors, rimShade};
    if (const Sprite* picture = TurningPicture(painter, look, swap)) {
        const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
        painter.DrawSprite(*picture, {c.x - w / 2, c.y - h / 2, w, h}, Faded(Palette::White, alpha), -turn);
    } else {
        DrawTurning(painter, c, R, turn, count, swap, alpha);
    }

    // The hub.
    painter.FillCircle({c.x, c.y + R * 0.02f}, R * 0.15f, Faded(rimShade, alpha));
    painter.FillCircle(c, R * 0.14f, Faded(rimColor, alpha));
    painter.FillCircle({c.x - R * 0.035f, c.y - R * 0.04f}, R * 0.05f, Faded(Lighter(rimColor, 0.6f), alpha));
}

void WheelFace::DrawRim(Painter& painter, Vector2 c, float R, float alpha) {
    // Shadow, then the rim with its darker lip. An opaque lip hides the middle of the rim, and an
    // opaque rim the middle of the shadow: only the rings that show are drawn then.
    const Vector2 shadow{c.x, c.y + R * 0.035f};
    const Color shadowColor = Faded(Color{0.1f, 0.05f, 0.2f, 1}, 0.3f * alpha);
    if (alpha >= 1 && rimShade.a >= 1 && rimColor.a >= 1) {
        painter.StrokeCircle(shadow, R * 0.95f, R * 0.1f, shadowColor);
        painter.StrokeCircle(c, R * 0.9f, R * 0.2f, rimShade);
    } else {
        painter.FillCircle(shadow, R, shadowColor);
        painter.FillCircle(c, R, Faded(rimShade, alpha));
    }
    painter.FillCircle({c.x, c.y - R * 0.015f}, R * 0.975f, Faded(rimColor, alpha));
}

const Sprite* WheelFace::TurningPicture(Painter& painter, const Look& look, bool swap) {
    if (!(look == m_Painted)) {
        m_Pictures = {};
        // A wheel still growing or shrinking (a popup opening) is drawn as shapes until it holds
        // one size, rather than painted anew every frame.
        const bool steady = look.radius == m_Painted.radius;
        m_Painted = look;
        if (!steady) return nullptr;
    }
    SpritePtr& picture = m_Pictures[swap ? 1 : 0];
    if (!picture) {
        // Even sides put the wheel's centre on a pixel corner, as the picture's own centre.
        const int side = 2 * static_cast<int>(std::ceil(look.radius)) + 4;
        const Vector2 middle{static_cast<float>(side) / 2, static_cast<float>(side) / 2};
        picture = painter.PaintPicture("wheel face", side, side, [&](Painter& layer) {
            DrawTurning(layer, middle, look.radius, 0, look.count, swap, 1);
        });
        if (!picture) m_Painted.radius = -1;  // this painter draws shapes; ask again next frame
    }
    return picture.get();
}

void WheelFace::DrawTurning(Painter& painter, Vector2 c, float R, float turn, int count, bool swap, float alpha) {
    static const std::vector<Color> candy{Palette::Coral, Palette::Gold, Palette::Mint, Palette::Sky, Palette::Lilac,
                                          Color::FromHex(0xFF8FC7)};
    const std::vector<Color>& colors = segmentColors.empty() ? candy : segmentColors;
    // The segments: a full wedge, then a lighter inner band that gives them a soft bevel.
    const float seg = 360.f / static_cast<float>(count);
    const float inner = R * 0.86f;
    const int arcSteps = std::max(4, 96 / count);
    auto wedge = [&](float from, float to, float radius, Color colour) {
        m_Points.clear();
        m_Points.push_back(c);
        for (int k = 0; k <= arcSteps; ++k) m_Points.push_back(Around(c, radius, from + (to - from) * k / arcSteps));
        painter.FillPolygon(m_Points, colour);
    };
    for (int i = 0; i < count; ++i) {
        const float mid = turn - static_cast<float>(i) * seg;
        Color base = colors[static_cast<size_t>(i) % colors.size()];
        // With one segment over a whole number of colour rounds, the last would match the first.
        if (i == count - 1 && i > 0 && count % colors.size() == 1) base = colors[1 % colors.size()];
        wedge(mid - seg / 2, mid + seg / 2, inner, Faded(base, alpha));
        wedge(mid - seg / 2, mid + seg / 2, inner * 0.62f, Faded(Lighter(base, 0.18f), alpha));
    }
    // White dividers between the segments.
    for (int i = 0; i < count; ++i) {
        const float edge = turn - (static_cast<float>(i) + 0.5f) * seg;
        const float half = 1.2f;  // degrees at the rim
        m_Points = {Around(c, R * 0.05f, edge), Around(c, inner, edge - half * 0.6f), Around(c, inner, edge + half * 0.6f)};
        painter.FillPolygon(m_Points, Faded(Palette::White, 0.9f * alpha));
    }
    for (int b = 0; b < bulbs; ++b) {
        const Vector2 at = Around(c, (R + inner) * 0.5f, turn + b * 360.f / static_cast<float>(bulbs));
        const bool lit = (b % 2 == 0) != swap;
        painter.FillCircle(at, R * 0.034f, Faded(lit ? Palette::White : Lighter(rimShade, 0.25f), alpha));
        if (lit) painter.FillCircle(at, R * 0.055f, Faded(Palette::White, 0.25f * alpha));
    }
}
