#include "engine/PngFile.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include "engine/SharedLibrary.h"
#endif

namespace PngFile {

#ifdef __EMSCRIPTEN__
bool Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (IMG_SavePNG(surface, path.c_str()) == 0) return true;
    error = IMG_GetError();
    return false;
}
#else
namespace {
using SavePng = int (*)(SDL_Surface*, const char*);

// SDL_image's writer, or null with the loader's reason; looked up once per process and kept.
SavePng Writer(std::string& why) {
    static std::string failure;
    static const SavePng writer = [] {
        SharedLibrary library("libSDL2_image-2.0.so.0");
        SavePng found = nullptr;
        library.Find(found, "IMG_SavePNG");
        failure = library.Failure();
        return found;
    }();
    why = failure;
    return writer;
}
}  // namespace

bool Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    SavePng writer = Writer(error);
    if (!writer) return false;
    if (writer(surface, path.c_str()) == 0) return true;
    error = SDL_GetError();  // SDL_image reports through SDL's own error text
    return false;
}
#endif

}  // namespace PngFile
