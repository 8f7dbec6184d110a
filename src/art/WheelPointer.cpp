/*
 * Draws a pin fitted to its rectangle in layers from back to front: shadow, white border, coloured
 * body, then a highlight.
 */
#include "art/WheelPointer.h"

#include "art/Palette.h"
#include "engine/RectLayout.h"

void WheelPointer::Draw(Painter& painter, const DrawContext& context) {
    const Rect r = context.CanvasToScreen(RectLayout::ComputeRect(transform()));
    const float alpha = color.a * context.alpha;
    const float cx = r.x + r.w * 0.5f, head = r.w * 0.42f, headY = r.y + head;
    auto pin = [&](float dx, float dy, float grow, Color c) {
        c.a *= alpha;
        // The triangle's upper corners stay inside the head's circle (0.78 across and 0.42 down is
        // about 0.89 of its radius), so no corner sticks out. `grow` leaves the tip where it is.
        m_Points = {{cx + dx - head * 0.78f * grow, headY + dy + head * 0.42f},
                    {cx + dx, r.y + r.h + dy * 0.5f},
                    {cx + dx + head * 0.78f * grow, headY + dy + head * 0.42f}};
        painter.FillPolygon(m_Points, c);
        painter.FillCircle({cx + dx, headY + dy}, head * grow, c);
    };
    pin(0, r.h * 0.05f, 1.0f, Color{0.1f, 0.05f, 0.2f, 0.3f});  // its shadow
    pin(0, 0, 1.08f, Palette::White);                          // a white border
    pin(0, 0, 1.0f, color);
    Color shine = Palette::White;
    shine.a = 0.85f * alpha;
    painter.FillCircle({cx - head * 0.25f, headY - head * 0.25f}, head * 0.3f, shine);
}
