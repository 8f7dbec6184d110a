#include "gameplay/WrongTouchMark.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {

float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// A bar from a to b with round ends, `half` wide on each side.
void RoundBar(Painter& painter, Vector2 a, Vector2 b, float half, Color color) {
    Vector2 d{b.x - a.x, b.y - a.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length <= 0) return;
    Vector2 n{-d.y / length * half, d.x / length * half};
    painter.FillPolygon({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}}, color);
    painter.FillCircle(a, half, color);
    painter.FillCircle(b, half, color);
}

void Cross(Painter& painter, Vector2 c, float arm, float half, Color color) {
    RoundBar(painter, {c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, half, color);
    RoundBar(painter, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, half, color);
}

}  // namespace

void WrongTouchMark::Play() {
    m_Elapsed = 0;
    gameObject()->SetActive(true);
}

float WrongTouchMark::Progress() const { return duration > 0 ? std::clamp(m_Elapsed / duration, 0.0f, 1.0f) : 1.0f; }

bool WrongTouchMark::IsShowing() const { return gameObject()->activeInHierarchy() && m_Elapsed < duration; }

void WrongTouchMark::Update() {
    m_Elapsed += Time::deltaTime();
    if (m_Elapsed >= duration) gameObject()->SetActive(false);
}

void WrongTouchMark::Draw(Painter& painter, const DrawContext& context) {
    if (!context.worldToScreen) return;
    float t = Progress();
    if (t >= 1) return;
    const Transform& tr = transform();
    Vector3 scale = tr.lossyScale();
    float r = radius * context.pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
    Vector2 c = context.worldToScreen(tr.position());
    float alpha = context.alpha * color.a;
    // Everything holds for the first half, then fades out.
    float fade = alpha * (t < 0.5f ? 1.0f : 1 - (t - 0.5f) / 0.5f);

    // The ring bursts out from the bubble's edge and thins away.
    float grow = std::min(1.0f, t / 0.7f);
    float burst = 1 - (1 - grow) * (1 - grow);
    float ringAlpha = alpha * std::sqrt(1 - grow);
    if (ringAlpha > 0.01f) {
        float ring = r * (1.05f + 0.8f * burst), width = r * (0.2f * (1 - burst) + 0.04f);
        painter.StrokeCircle(c, ring + width, width * 1.8f, tint.WithAlpha(ringAlpha * 0.25f));  // its soft glow
        painter.StrokeCircle(c, ring, width, tint.WithAlpha(ringAlpha));
    }

    // A quick side-to-side shake that settles within the first third.
    float shake = t < 0.33f ? std::sin(t / 0.33f * 6.2832f * 3) * (1 - t / 0.33f) * r * 0.12f : 0;
    Vector2 m{c.x + shake, c.y};

    // The red flush over the bubble: strongest at the touch.
    float flush = t < 0.08f ? t / 0.08f : 1.0f;
    painter.FillCircle(m, r * 1.04f, tint.WithAlpha(fade * 0.78f * flush));
    painter.FillCircle({m.x - r * 0.28f, m.y - r * 0.3f}, r * 0.32f, Color(1, 1, 1, fade * 0.18f * flush));

    // The cross pops up a little larger and settles to its size.
    float pop = t < 0.15f ? 0.6f + 0.55f * EaseOut(t / 0.15f) : 1.15f - 0.15f * std::min(1.0f, (t - 0.15f) / 0.15f);
    float arm = r * 0.36f * pop, half = r * 0.13f * pop;
    Cross(painter, {m.x, m.y + r * 0.04f}, arm, half, Color(0.55f, 0.12f, 0.2f, fade * 0.35f));  // soft drop under it
    Cross(painter, m, arm, half, Color(1, 0.98f, 0.96f, fade));
}
