/*
 * Picks the picture for the starting value, then again on each change; values of 0 or below use
 * spr_Min.
 */
#include "ui/SliderCustom.h"

#include "engine/Image.h"

void SliderCustom::Start() {
    ChangeValueToggle(value());
    onValueChanged.Add([this](float v) { ChangeValueToggle(v); });
}

void SliderCustom::ChangeValueToggle(float v) {
    if (isChangeSprite && img_Change) img_Change->SetSprite(v <= 0 ? spr_Min : spr_Normal);
}
