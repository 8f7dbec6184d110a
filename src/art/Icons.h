#pragma once
// Small pictures drawn in code: stars, the lock, the glyphs of the round buttons,
// the mode badges. Each is made once
// (anti-aliased by supersampling) and shared.
#include <functional>
#include <string>
#include <vector>

#include "engine/Painter.h"

namespace Icons {

// The colour at a point of 0..1 picture space (alpha 0 outside the shape).
using Shader = std::function<Color(float x, float y)>;
// A square picture of `size` pixels, each pixel the average of samples x samples shader points;
// `name` names it alone at this size (it is kept between runs, see Raster::RasterizeKept).
SpritePtr Rasterize(const std::string& name, int size, const Shader& shade, int samples = 4);
bool InPolygon(float x, float y, const std::vector<Vector2>& polygon);
// The ten points of a five-pointed star, the first pointing up.
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner);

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
SpritePtr Next();     // a chunky arrow pointing right
// The picture of a game mode by its GameModes row id (1 Freeplay, 2 Level, 3 Challenge, 4 Memory).
// Not held here: it is shown only while a mode is announced (a quarter of a megabyte each), so each
// call gives a picture of its own, kept between runs (Raster::RasterizeKept) and not painted again.
SpritePtr ModeBadge(int gameModeRow);

// Starts painting, on worker threads, the icons the home screen puts on at once (its own and those
// of the pages it builds hidden, such as settings) and returns at once.
void PaintAhead();

}  // namespace Icons
