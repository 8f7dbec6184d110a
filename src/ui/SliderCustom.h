#pragma once
// A slider whose picture changes at its low end (a muted speaker at 0).
#include "engine/Painter.h"
#include "engine/Slider.h"

class Image;

class SliderCustom : public Slider {
public:
    bool isChangeSprite = false;
    Image* img_Change = nullptr;
    SpritePtr spr_Normal;
    SpritePtr spr_Min;

    void Start() override;
    void ChangeValueToggle(float value);
};
