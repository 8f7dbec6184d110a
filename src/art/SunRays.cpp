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
    // Three rings of falling strength stand in for a smooth fade along each ray.
    const float rings[] = {1.f, 0.72f, innerFade};
    const float strength[] = {0.35f, 0.6f, 1.f};
    for (int ring = 0; ring < 3; ++ring) {
        Color shade = color;
        shade.a *= context.alpha * strength[ring] * 0.5f;
        for (int i = 0; i < rays; ++i) {
            const float mid = turn + static_cast<float>(i) * step;
            m_Points = {c, WheelFace::Around(c, R * rings[ring], mid - step * 0.25f),
                        WheelFace::Around(c, R * rings[ring] * 1.02f, mid),
                        WheelFace::Around(c, R * rings[ring], mid + step * 0.25f)};
            painter.FillPolygon(m_Points, shade);
        }
    }
}
