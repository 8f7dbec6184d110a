#pragma once
// The four background themes as pictures painted in code: soft gradients with gentle shapes, one
// look per theme (dusk hills, a lagoon, a sunset, a starry night).
#include <vector>

#include "engine/Painter.h"

namespace BackdropArt {

constexpr int THEME_COUNT = 4;
constexpr int WIDTH = 540;   // half the reference canvas: the shapes are soft enough to scale up
constexpr int HEIGHT = 960;

// Theme 0..3 (Background_1..4); an index outside that range paints the first theme. It is painted
// in bands of `bandRows` rows, a few side by side, which changes the memory it takes, never the
// picture, and kept between runs where the game keeps its pictures (see PictureStore). A band of
// 16 rows at the game's width is 138 kB of floats, so the four painters hold about half a
// megabyte; bands of 128 rows held 4.4 MB and painted no faster.
constexpr int BAND_ROWS = 16;
SpritePtr Theme(int index, int width = WIDTH, int height = HEIGHT, int bandRows = BAND_ROWS);
// All four, in theme order.
std::vector<SpritePtr> Themes();

// `source` stretched to cover width x height without distortion (centred, the overflow cut off),
// filtered smoothly.
SpritePtr Cover(const Sprite& source, int width, int height);

}  // namespace BackdropArt
