#include "art/SunRays.h"

#include <algorithm>

#include "art/WheelFace.h"
#include "engine/RectLayout.h"

void SunRays::Draw(Painter& painter, const DrawContext& context) {
    const Rect area = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    const Vector2 c{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    const float R = std::min(area.w, area.h) * 0.5f;
    if (R <= 1 || rays <= 0) return;
    const float turn = RectLayout::ComputeRotation(transform());
    const float step = 360.f / static_cast<float>(rays);
    // Faded, the middle shows through what stands in front: whole rays then.
    const float hidden = context.alpha >= 1 ? R * hiddenMiddle : 0;
    // Three rings of falling strength stand in for a smooth fade along each ray.
    const float rings[] = {1.f, 0.72f, innerFade};
    const float strength[] = {0.35f, 0.6f, 1.f};
    for (int ring = 0; ring < 3; ++ring) {
        const float length = R * rings[ring];
        if (length <= hidden) continue;
        Color shade = color;
        shade.a *= context.alpha * strength[ring] * 0.5f;
        // A hidden middle cuts each ray's point at the centre off, along a line inside it.
        const float cut = hidden / length;
        for (int i = 0; i < rays; ++i) {
            const float mid = turn + static_cast<float>(i) * step;
            const Vector2 left = WheelFace::Around(c, length, mid - step * 0.25f);
            const Vector2 right = WheelFace::Around(c, length, mid + step * 0.25f);
            m_Points = {c + (left - c) * cut, left, WheelFace::Around(c, length * 1.02f, mid), right};
            if (cut > 0) m_Points.push_back(c + (right - c) * cut);
            painter.FillPolygon(m_Points, shade);
        }
    }
}
