#pragma once
// The pictures of the home screen's mode cards, painted in code in the board's own look: a little
// pop board for Freeplay, stars on a ribbon for Level, a stopwatch with a bolt for Challenge, and a
// trail of bubbles lighting one after another for Memory.
#include "core/Enums.h"
#include "engine/Painter.h"

namespace ModeCardArt {

constexpr int WIDTH = 420;
constexpr int HEIGHT = 240;

// The card colour of a mode (the picture sits on it).
Color CardColor(GameMode mode);
// Made once per mode and shared while a card shows it; waits for that mode's painting only.
SpritePtr Picture(GameMode mode);
// Starts painting one mode's picture on a worker thread and returns at once, so it is ready (or
// nearly) by the time the home screen asks for it.
void PaintAhead(GameMode mode);

}  // namespace ModeCardArt
