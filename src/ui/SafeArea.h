#pragma once
// Fits its layout rectangle to the part of the display free of notches and rounded corners. A
// desktop window has none, so there it covers the whole window.
#include "engine/Component.h"
#include "engine/Math.h"

struct Transform;

class SafeArea : public Component {
public:
    Transform* rectTransform = nullptr;
    Rect safeArea;  // pixels
    Vector2 minAnchor;
    Vector2 maxAnchor;

    void Awake() override;
    // The display's safe area in pixels.
    static Rect DisplaySafeArea();
};
