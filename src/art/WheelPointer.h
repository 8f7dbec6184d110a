#pragma once
// The wheel's pointer: a plump pin at the top of the wheel pointing down at the winning segment.
#include <vector>

#include "engine/Graphic.h"

class WheelPointer : public Graphic {
public:
    WheelPointer() { color = Color::FromHex(0xFF6B6B); }
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    std::vector<Vector2> m_Points;
};
