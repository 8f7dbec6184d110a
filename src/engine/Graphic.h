#pragma once
// A component that draws. World graphics (objects without a layout rect) are drawn first, through
// the main camera, ordered by sortingOrder and then by scene order; UI graphics (objects with a
// layout rect) are drawn after them in scene order, so a later sibling is drawn on top.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Painter.h"

struct DrawContext {
    // UI: the 1080x1920 reference canvas maps to output pixels by a uniform scale and an offset.
    float canvasScale = 1;
    Vector2 canvasOffset;
    // World: the main camera maps world points to output pixels.
    std::function<Vector2(Vector3)> worldToScreen;
    float pixelsPerUnit = 1;
    float alpha = 1;  // product of the canvas groups above the graphic

    Vector2 CanvasToScreen(Vector2 p) const { return {canvasOffset.x + p.x * canvasScale, canvasOffset.y + p.y * canvasScale}; }
    Rect CanvasToScreen(Rect r) const {
        Vector2 o = CanvasToScreen(Vector2{r.x, r.y});
        return {o.x, o.y, r.w * canvasScale, r.h * canvasScale};
    }
};

class Graphic : public Component {
public:
    Color color;
    int sortingOrder = 0;
    bool raycastTarget = false;  // an interactive widget: it takes the touches that land on it
    virtual void Draw(Painter& painter, const DrawContext& context) = 0;
    // True when this graphic, drawn now, hides the whole output with opaque pixels: nothing drawn
    // before it can be seen, so the renderer need not draw it.
    virtual bool CoversOutput(const DrawContext&, Vector2 /*outputSize*/) const { return false; }
};
