/*
 * Draws the world with its own WorldRenderer, but through a software renderer into a surface in
 * memory, and saves that surface as a PNG. Each step that fails logs a line and makes Capture
 * return false.
 */
#include "engine/Screenshot.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/PngFile.h"
#include "engine/SdlPainter.h"
#include "engine/World.h"
#include "engine/WorldRenderer.h"

bool Screenshot::Capture(World& world, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        Log::Error("A screenshot needs a positive size");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("The screenshot surface couldn't be made: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool saved = false;
    if (renderer) {
        {
            // The inner block ends the painter's life before the renderer it uses is destroyed.
            SdlPainter painter(renderer, surface);
            world.Service<WorldRenderer>().Render(painter);
            // SDL may queue draw commands, so they are flushed here; otherwise the surface could
            // be saved before its pixels are drawn.
            SDL_RenderFlush(renderer);
        }
        std::string error;
        saved = PngFile::Save(surface, path, error);
        if (!saved) Log::Error("The screenshot " + path + " couldn't be saved: " + error);
        SDL_DestroyRenderer(renderer);
    } else {
        Log::Error(std::string("The screenshot renderer couldn't be made: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}
