#pragma once
// Where a newly drawn frame differs from the picture the window already shows, so a window sends
// only what changed. Both pictures are 32-bit pixels laid out alike (the window's copy is written
// from the frames, so they are compared as they are). Changed rows close together make one band,
// as wide as their changed pixels; more than GAP unchanged rows start a new band.
#include <SDL.h>

#include <vector>

#include "engine/WrittenRows.h"

class ChangedBands {
public:
    static constexpr int GAP = 16;

    // Whether `shown` can be compared with and copied from `drawn` pixel for pixel: the same size,
    // 32 bits a pixel, red, green and blue in the same places.
    static bool SameLayout(const SDL_Surface* drawn, const SDL_Surface* shown);
    // Brings `shown` up to date with `drawn` in the written rows, row by row as each is compared
    // (while both rows are at hand); the bands it changed.
    static std::vector<SDL_Rect> Update(const SDL_Surface* drawn, SDL_Surface* shown, const WrittenRows& written);
    // Copies the boxes of `drawn` into `shown`.
    static void Copy(const SDL_Surface* drawn, SDL_Surface* shown, const std::vector<SDL_Rect>& boxes);
};
