#pragma once
// Small pictures drawn in code: stars, the lock, the home and back glyphs. Each is made once
// (anti-aliased by supersampling) and shared.
#include "engine/Painter.h"

namespace Icons {

SpritePtr Star(bool filled);   // a plump five-pointed star, gold or an empty socket
SpritePtr Lock();
SpritePtr Home();
SpritePtr Back();
SpritePtr Replay();

}  // namespace Icons
