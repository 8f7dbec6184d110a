#pragma once
// The little rasteriser behind the pictures made in code: a shader gives the colour at each point
// of a 0..1 picture space (x right, y down; alpha 0 outside every shape), and the picture is
// sampled several times per pixel for smooth edges. Shape tests and a dome shade come with it.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Painter.h"

namespace Raster {

// For a point in picture space, the colour there. x runs 0..1 over the width, y 0..1 over the
// height.
using Shader = std::function<Color(float x, float y)>;

SpritePtr Rasterize(const char* name, int width, int height, const Shader& shade, int samples = 4);
inline SpritePtr Rasterize(const char* name, int size, const Shader& shade) { return Rasterize(name, size, size, shade); }
// As Rasterize, for a picture `name` names alone at this size: it is kept between runs where the
// game keeps its pictures (see PictureStore). A picture cut short by StopPainting is not kept.
SpritePtr RasterizeKept(const char* name, int width, int height, const Shader& shade, int samples = 4);
inline SpritePtr RasterizeKept(const char* name, int size, const Shader& shade) {
    return RasterizeKept(name, size, size, shade);
}

// For a program on its way out, which draws nothing more: pictures still painting (on worker
// threads, ahead of need) end at their next row, unfinished, so the exit waits for no picture
// nobody will see. Every picture painted after this is left blank.
void StopPainting();

bool InPolygon(float x, float y, const std::vector<Vector2>& poly);
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner);
float Dist(float x, float y, float cx, float cy);
// Distance from a point to the segment a-b.
float SegmentDistance(float x, float y, Vector2 a, Vector2 b);
// Paints `over` on `under` (straight alpha).
Color Over(Color under, Color over);
// The colour of a soft bubble dome of radius r at (x, y), lit from the top left; transparent
// outside. `glow` 0..1 brightens it the way a lit bubble shines.
Color Dome(float x, float y, float cx, float cy, float r, Color base, float glow = 0);

}  // namespace Raster
