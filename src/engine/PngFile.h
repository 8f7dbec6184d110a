#pragma once
// Pictures written as PNG files (screenshots, the gallery of screens). SDL_image does the writing;
// on the desktop it is opened only when the first picture is saved, since a run that saves none
// (every player's) need not load it and the image libraries behind it at start-up.
#include <string>

struct SDL_Surface;

namespace PngFile {

// Writes `surface` to `path`; false with the reason in `error` when it cannot.
bool Save(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace PngFile
