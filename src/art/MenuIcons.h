#pragma once
// The glyphs of the home screen's menu buttons, drawn in code: the shop's bag, the calendar, the
// spin wheel, the settings gear, the carousel arrows and the play triangle. White (or in the
// game's candy colours) on transparent, made once and shared.
#include "engine/Painter.h"

namespace MenuIcons {

SpritePtr Shop();
SpritePtr Calendar();
SpritePtr Wheel();
SpritePtr Settings();
SpritePtr Arrow(bool right);
SpritePtr Play();

}  // namespace MenuIcons
