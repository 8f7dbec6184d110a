#pragma once
#include <string>
// Layout of UI objects in the 1080x1920 reference canvas, and the one mapping between that canvas
// and the window.
//
// Conventions (the ones a game engine's rect transforms use, so designer numbers read the same):
// - Anchors and pivots are fractions with y UP: anchor (0, 0) is the parent's bottom-left corner,
//   (1, 1) its top-right; pivot (0.5, 0.5) is the centre of the object's own rect.
// - anchoredPosition is the pivot's offset from the anchor reference point, y UP.
// - localPosition (x, y) adds to anchoredPosition, y UP, so position tweens and shakes move UI
//   objects as well.
// - sizeDelta is the size beyond the anchor span: with equal anchors it is the size; with
//   stretched anchors (min != max) it is added to the stretched span (negative insets it).
// - localScale scales the rect (and everything under it) about the pivot.
// - The resulting Rect is in canvas units, y DOWN, origin at the canvas's top-left, the same space
//   the renderer maps into the window with CanvasScaler.
// An object without isRect in the chain is transparent: its children lay out in its parent's rect.
#include "engine/Math.h"

class GameObject;
struct Transform;

// Uniform letterbox fit of the reference canvas into the window.
struct CanvasScaler {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    struct Fit {
        float scale = 1;
        Vector2 offset;
    };
    static Fit FitWindow(Vector2 windowSize);
    static Vector2 ScreenToCanvas(Vector2 screen, Vector2 windowSize);
    static Vector2 CanvasToScreen(Vector2 canvas, Vector2 windowSize);
    static Rect CanvasRect() { return {0, 0, kReferenceWidth, kReferenceHeight}; }
};

class RectLayout {
public:
    // The object's rect in canvas units (y down), scale included. Never has a negative size:
    // a mirrored object (negative scale) covers the same area as its mirror image.
    static Rect ComputeRect(const Transform& transform);
    // Product of the local scales of the object and its UI ancestors (text and corner radii
    // shrink with a pressed button).
    static Vector2 ComputeScale(const Transform& transform);
    // Sum of the z rotations of the object and its UI ancestors, degrees, counter-clockwise.
    static float ComputeRotation(const Transform& transform);

    static bool ContainsCanvasPoint(const Transform& transform, Vector2 canvasPoint);
    static bool ContainsScreenPoint(const Transform& transform, Vector2 screenPoint, Vector2 windowSize);

    // A new UI child of `parent`: centred on `anchor` of the parent's rect (its middle by default),
    // at `anchoredPosition` from it, `size` large.
    static GameObject* CreateChild(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size,
                                   Vector2 anchor = {0.5f, 0.5f});
};
