// The yardstick of the window's memory: a bare SDL program that opens a window the game's way
// and shows one full-window picture for a number of frames, then prints its peak resident memory.
// "renderer" shows it as a texture (the accelerated renderer with vsync, else the software one),
// "surface" on the window's own surface.
//
//     bare_window [FRAMES] [WIDTHxHEIGHT] [renderer|surface]      (defaults: 300, 540x960, renderer)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    int w = 540, h = 960;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    const bool surface = argc > 3 && std::strcmp(argv[3], "surface") == 0;
    // As the game does: SDL would otherwise open a GL context to decide how to back the surface.
    if (surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (!window) return 1;
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | ((y * 255 / h) << 16) | ((x * 255 / w) << 8) | 0x80;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (surface) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (!picture || !shown) return 1;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(picture, nullptr, shown, nullptr);
        SDL_FreeSurface(picture);
    } else {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return 1;
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        if (surface) {
            SDL_UpdateWindowSurface(window);
            SDL_Delay(16);  // no vsync on a window's surface: a 60 Hz pace
            continue;
        }
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) std::printf("%s\n", line.c_str());
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
