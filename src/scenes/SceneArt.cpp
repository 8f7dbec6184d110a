#include "scenes/SceneArt.h"

#include <cmath>


void Backdrop::Draw(Painter& painter, const DrawContext&) { DrawBands(painter, colors); }

void Backdrop::DrawBands(Painter& painter, const Palette::Backdrop& colors) {
    // Thin solid bands: plain rectangle fills are by far the cheapest thing a software renderer
    // draws, and at this band height the steps of the gradient cannot be told apart.
    Vector2 size = painter.OutputSize();
    constexpr int kBands = 96;
    Color mid = Lerp(colors.top, colors.bottom, 0.55f);
    float bandHeight = size.y / kBands;
    for (int i = 0; i < kBands; ++i) {
        float v = (i + 0.5f) / kBands;
        Color c = v < 0.45f ? Lerp(colors.top, mid, v / 0.45f) : Lerp(mid, colors.bottom, (v - 0.45f) / 0.55f);
        painter.FillRect({0, std::floor(i * bandHeight), size.x, std::ceil(bandHeight) + 1}, c);
    }
}
