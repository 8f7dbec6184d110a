#pragma once
// A soft burst of light rays behind a prize or the wheel: alternating translucent wedges fading
// out from the centre, turned with the object's rotation (tween it for a slow spin).
#include <vector>

#include "engine/Graphic.h"

class SunRays : public Graphic {
public:
    int rays = 14;
    float innerFade = 0.35f;  // fraction of the radius where the rays are strongest
    // Fraction of the radius that something opaque in front always hides while the rays show at
    // full strength (the wheel over its glow): only the rays outside it are drawn then.
    float hiddenMiddle = 0;

    SunRays() { color = Color{1, 0.95f, 0.75f, 0.35f}; }
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    std::vector<Vector2> m_Points;
};
