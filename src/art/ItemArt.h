#pragma once
// The pictures of the things a player can earn, drawn in code in the board's style, at the five
// catalogue sizes: a gold coin, a diamond, each board model as its toy, each background theme as
// a rounded tile. Each picture is painted once per size and shared while something shows it.
#include "art/BoardArt.h"
#include "core/Enums.h"
#include "engine/Painter.h"

namespace ItemArt {

int PixelSize(ImageType type);  // 32, 64, 128, 256, 512

SpritePtr Gold(ImageType size);
SpritePtr Diamond(ImageType size);
// The toy with its bubbles, a few of them lit, centred in a square.
SpritePtr Model(const BoardModelData& model, ImageType size);
// The theme's backdrop as a rounded tile; a name that is not a theme paints the first one.
SpritePtr Theme(SkinName theme, ImageType size);

}  // namespace ItemArt
