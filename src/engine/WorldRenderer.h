#pragma once
// Draws the world once per frame (the Draw phase) while a painter is attached: the main camera's
// background, then world graphics through the camera (by sortingOrder, then scene order), then UI
// graphics (objects with a layout rect) in scene order with the 1080x1920 reference canvas fitted
// uniformly into the output, letterboxed.
#include <vector>

#include "engine/Graphic.h"

class World;
class Painter;

class WorldRenderer {
public:
    explicit WorldRenderer(World& world);

    // The painter of the frame's draw step; null stops drawing.
    void Attach(Painter* painter);
    Painter* painter() const { return m_Painter; }

    // One complete picture of the world as it is now.
    void Render(Painter& painter);

    // The canvas fit and camera mapping for an output of this size.
    static DrawContext MakeContext(Vector2 outputSize);
    // Graphics in the order they are drawn: world ones first, then UI ones.
    static std::vector<Graphic*> DrawOrder(World& world);

private:
    World& m_World;
    Painter* m_Painter = nullptr;
    bool m_Hooked = false;
};
