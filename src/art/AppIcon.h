#pragma once
// The game's icon (the browser page's home-screen icon): a soft toy pad of four silicone bubbles,
// one of them lit, on the dusk backdrop, filling the whole square so the phone may round or crop
// its corners.
#include <string>

class Painter;

namespace AppIcon {

void Paint(Painter& painter, int size);
// Draws the icon offscreen, `size` pixels square, into a PNG file; false (with an error line) if
// it could not be written.
bool SavePng(const std::string& path, int size);

}  // namespace AppIcon
