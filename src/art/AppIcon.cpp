/*
 * Paints the icon back to front, each layer covering part of the one before: backdrop, glow, pad
 * and bubbles. Measures are fractions of `size`, so the picture keeps its proportions at any size.
 * Saving runs the same painting on an offscreen canvas.
 */
#include "art/AppIcon.h"

#include "art/Palette.h"
#include "engine/Painter.h"
#include "engine/Platform.h"

namespace AppIcon {

namespace {
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Paint(Painter& painter, int size) {
    const float s = static_cast<float>(size);
    const Palette::Backdrop dusk = Palette::BackdropFor(SkinName::None);
    for (int y = 0; y < size; ++y) painter.FillRect({0, static_cast<float>(y), s, 1}, Mix(dusk.top, dusk.bottom, y / s));
    painter.FillCircle({s * 0.5f, s * 0.42f}, s * 0.46f, dusk.glow.WithAlpha(0.1f));

    // The pad sits inside the middle 80% a phone may keep of a cropped icon.
    const Rect pad{s * 0.2f, s * 0.2f, s * 0.6f, s * 0.6f};
    // The pad's shadow, drawn first and slightly lower, so only its bottom edge shows.
    painter.FillRoundedRect({pad.x, pad.y + s * 0.025f, pad.w, pad.h}, s * 0.17f, Color::FromHex(0x7A3E78).WithAlpha(0.45f));
    painter.FillRoundedRect(pad, s * 0.17f, Color::FromHex(0xF7B6D2));
    const float r = s * 0.112f;
    const float step = pad.w / 4;
    for (int i = 0; i < 4; ++i) {
        // Column i % 2, row i / 2: at size 100 the step is 15 and bubble 1 sits at (65, 35), the
        // upper right.
        Vector2 centre{pad.x + step * (1 + 2 * (i % 2)), pad.y + step * (1 + 2 * (i / 2))};
        bool lit = i == 1;
        if (lit) {
            // Two halos, the wider one fainter, fade outwards from under the dome.
            painter.FillCircle(centre, r * 1.24f, Palette::Gold.WithAlpha(0.3f));
            painter.FillCircle(centre, r * 1.12f, Palette::Gold.WithAlpha(0.6f));
        }
        painter.DrawDome(centre, r, lit ? Color::FromHex(0xFF2E93) : Color::FromHex(0xF2A9C8), lit ? 1.0f : 0.0f);
    }
}

bool SavePng(const std::string& path, int size) {
    HeadlessPlatform canvas(size, size);
    Paint(canvas.painter(), size);
    canvas.Present();
    return canvas.SavePng(path);
}

}  // namespace AppIcon
