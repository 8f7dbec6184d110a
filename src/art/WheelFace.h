#pragma once
// The face of the spin wheel: equal candy-coloured segments inside a gold rim with blinking
// bulbs and a hub. Segment i is centred i segments clockwise from the top when the wheel is at
// rest, and the whole face turns with the object's rotation. Each child of the wheel (a segment's
// view) is one segment; without children it shows `segments`. What turns (segments, dividers,
// bulbs) is painted once into a picture per bulb pattern and drawn turned; the shadow, rim and
// hub, which look the same at any turn, are drawn as shapes.
#include <array>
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
    // A wheel put away lets go of its painted faces; they are painted again when it next shows.
    void OnDisable() override { m_Pictures = {}; }
    // Painted faces held now (for tests and measurements).
    int PaintedFacesHeld() const { return (m_Pictures[0] ? 1 : 0) + (m_Pictures[1] ? 1 : 0); }

    // The screen point `radius` out from `center` at `degrees` counter-clockwise from the top.
    static Vector2 Around(Vector2 center, float radius, float degrees);

private:
    // What the turning picture was painted for; a change paints it again.
    struct Look {
        int count = 0, bulbs = 0;
        float radius = 0;
        std::vector<Color> colors;
        Color rimShade;
        bool operator==(const Look&) const = default;
    };
    void DrawRim(Painter& painter, Vector2 c, float R, float alpha);
    void DrawTurning(Painter& painter, Vector2 c, float R, float turn, int count, bool swap, float alpha);
    const Sprite* TurningPicture(Painter& painter, const Look& look, bool swap);

    std::vector<Vector2> m_Points;
    Look m_Painted;
    std::array<SpritePtr, 2> m_Pictures;  // bulbs unswapped, swapped
};
