#pragma once
// The face of the spin wheel: equal candy-coloured segments inside a gold rim with blinking
// bulbs and a hub. Segment i is centred i segments clockwise from the top when the wheel is at
// rest, and the whole face turns with the object's rotation. Each child of the wheel (a segment's
// view) is one segment; without children it shows `segments`. Drawn from shapes every frame, so
// a turning wheel costs no picture rotation.
#include <vector>

#include "engine/Graphic.h"

class WheelFace : public Graphic {
public:
    int segments = 8;
    int SegmentCount() const;
    std::vector<Color> segmentColors;  // cycled; empty uses the game's candy tones
    Color rimColor = Color::FromHex(0xFFC93C);
    Color rimShade = Color::FromHex(0xE08A12);
    int bulbs = 16;
    float blinkSeconds = 0.5f;  // the lit bulbs swap this often

    void Draw(Painter& painter, const DrawContext& context) override;

    // The screen point `radius` out from `center` at `degrees` counter-clockwise from the top.
    static Vector2 Around(Vector2 center, float radius, float degrees);

private:
    std::vector<Vector2> m_Points;
};
