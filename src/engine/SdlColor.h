#pragma once
// The engine's 0..1 colour as SDL's bytes.
#include <SDL.h>

#include "engine/Math.h"
#include "engine/PixelBlend.h"

inline SDL_Color ToSdl(Color c) {
    return {PixelBlend::ToByte(c.r), PixelBlend::ToByte(c.g), PixelBlend::ToByte(c.b), PixelBlend::ToByte(c.a)};
}
