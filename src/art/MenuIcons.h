#pragma once
// The glyphs of the home screen's menu buttons, drawn in code: the shop's bag, the calendar, the
// spin wheel and the carousel arrows (the gear and the play triangle are the shared icons). In the
// game's candy colours on transparent, made once and shared.
#include "engine/Painter.h"

namespace MenuIcons {

SpritePtr Shop();
SpritePtr Calendar();
SpritePtr Wheel();
SpritePtr Arrow(bool right);
// Paints them all on worker threads and returns at once (the home screen asks for them later).
void PaintAhead();

}  // namespace MenuIcons
