#include "scenes/SceneArt.h"

void Backdrop::Draw(Painter& painter, const DrawContext&) {
    Vector2 size = painter.OutputSize();
    // Two bands (top to middle, middle to bottom) keep the gradient from looking flat.
    Color mid = Lerp(colors.top, colors.bottom, 0.55f);
    auto band = [&](float y0, float y1, Color c0, Color c1) {
        painter.FillTriangles({{{0, y0}, c0, {}}, {{size.x, y0}, c0, {}}, {{size.x, y1}, c1, {}},
                               {{0, y0}, c0, {}}, {{size.x, y1}, c1, {}}, {{0, y1}, c1, {}}});
    };
    band(0, size.y * 0.45f, colors.top, mid);
    band(size.y * 0.45f, size.y, mid, colors.bottom);
    // Soft light spots: a few stacked translucent circles each.
    struct Spot {
        float x, y, r;
    };
    const Spot spots[] = {{0.12f, 0.18f, 0.16f}, {0.9f, 0.32f, 0.2f}, {0.2f, 0.78f, 0.22f}, {0.85f, 0.9f, 0.14f},
                          {0.55f, 0.06f, 0.1f}};
    for (const auto& s : spots)
        for (int k = 0; k < 4; ++k)
            painter.FillCircle({s.x * size.x, s.y * size.y}, s.r * size.x * (1.0f - k * 0.2f),
                               colors.glow.WithAlpha(0.035f + k * 0.012f));
}
