#pragma once
// Keeps a thin line one physical pixel high, whatever the display's size: its layout height is
// the canvas's reference height over the display's height in pixels.
#include "engine/Component.h"

class PerfectPixelForLine : public Component {
public:
    void Start() override;
};
