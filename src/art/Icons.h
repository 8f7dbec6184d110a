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
SpritePtr Music(bool off);      // two beamed notes, struck through when off
SpritePtr Speaker(bool muted);  // a speaker with sound waves, or a cross when muted
SpritePtr Vibrate();   // a phone shaking
SpritePtr Shield();    // privacy
SpritePtr Info();      // about
SpritePtr Games();     // four tiles: more games

}  // namespace Icons
