#pragma once
// Small pictures drawn in code: stars, the lock, and the glyphs of the round buttons. Each is made once
// (anti-aliased by supersampling) and shared.
#include "engine/Painter.h"

namespace Icons {

SpritePtr Star(bool filled);   // a plump five-pointed star, gold or an empty socket
SpritePtr Lock();
SpritePtr Home();
SpritePtr Back();
SpritePtr Replay();
SpritePtr Close();     // a bold cross
SpritePtr Pause();     // two rounded bars
SpritePtr Play();      // a rounded triangle pointing right
SpritePtr Settings();  // a cog
SpritePtr Flag();      // a little flag on a pole: giving up

}  // namespace Icons
