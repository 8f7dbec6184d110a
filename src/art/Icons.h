#pragma once
// Small pictures drawn in code: stars, the lock, the glyphs of the round buttons, the coin and the gem,
// the mode badges. Each is made once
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
SpritePtr Next();     // a chunky arrow pointing right
SpritePtr Coin(int size = 128);     // a gold coin with a star pressed in
SpritePtr Diamond(int size = 128);  // a faceted blue gem
// The picture of a game mode by its GameModes row id (1 Freeplay, 2 Level, 3 Challenge, 4 Memory).
SpritePtr ModeBadge(int gameModeRow);

}  // namespace Icons
