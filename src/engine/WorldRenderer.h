#pragma once
// Draws the world once per frame (the Draw phase) while a painter is attached: the main camera's
// background, then world graphics through the camera (by sortingOrder, then scene order), then UI
// graphics (objects with a layout rect) in scene order with the 1080x1920 reference canvas fitted
// uniformly into the output, letterboxed.
//
// In the frame loop a frame is first written down (FrameRecord) and drawn only when it differs
// from the last one drawn: a screen where nothing moved, changed or was added costs no drawing,
// and the loop may sleep until the next input or timer. On a painter that holds its pixels, a
// changed frame is drawn again only inside the boxes of the calls that differ from the last
// frame's (a score counting, a bubble lighting), each box from the bottom up.
#include <cstdint>
#include <vector>

#include "engine/FrameRecord.h"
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
    // The frame step's drawing: the world as it is now, on the attached painter, unless it would
    // look exactly like the frame drawn last. True when it drew.
    bool RenderIfChanged();
    // Whether the last frame step drew (false: the picture on the painter is still current).
    bool drewLastFrame() const { return m_DrewLastFrame; }
    // The calls of the frame drawn last, as written down.
    const FrameRecord& drawnRecord() const { return m_Drawn; }
    // The next frame step draws even if nothing changed (the painter's picture was disturbed).
    void Invalidate() { m_Invalid = true; }

    // The canvas fit and camera mapping for an output of this size.
    static DrawContext MakeContext(Vector2 outputSize);
    // Graphics in the order they are drawn: world ones first, then UI ones.
    static std::vector<Graphic*> DrawOrder(World& world);
    // Where drawing starts in `order`: at the last graphic that hides the whole output, or 0.
    static size_t FirstSeen(const std::vector<Graphic*>& order, const DrawContext& base, Vector2 outputSize);

private:
    void Draw(Painter& painter);
    static bool InsideClip(const GameObject* object);

    World& m_World;
    Painter* m_Painter = nullptr;
    bool m_Hooked = false;
    bool m_Invalid = true;
    bool m_DrewLastFrame = false;
    FrameRecord m_Drawn, m_Next;  // the frame on the painter, and the one being written down
};
