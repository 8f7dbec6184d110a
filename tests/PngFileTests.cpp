// Pictures written as PNG files and read back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "TempFolderTest.h"
#include "engine/PngFile.h"

namespace {

class PngFileTest : public TempFolderTest {};

TEST_F(PngFileTest, APictureSavedReadsBackPixelForPixelAndAFailureSaysWhy) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    const Uint32 colours[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF123456u};
    // Index i is split into row i / 3 and column i % 3, and rows are stepped by pitch in bytes,
    // since a surface may pad its rows. For i = 4 that is row 1, column 1.
    for (int i = 0; i < 6; ++i)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + (i / 3) * picture->pitch)[i % 3] = colours[i];

    std::string error;
    const std::string path = (folder / "dots.png").string();
    ASSERT_TRUE(PngFile::Save(picture, path, error)) << error;
    SDL_Surface* read = IMG_Load(path.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    // IMG_Load picks the pixel format from the file, so the picture is converted to ARGB8888
    // before its raw 32-bit values can be compared.
    SDL_Surface* same = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(same, nullptr);
    ASSERT_EQ(same->w, 3);
    ASSERT_EQ(same->h, 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(reinterpret_cast<Uint32*>(static_cast<Uint8*>(same->pixels) + (i / 3) * same->pitch)[i % 3], colours[i])
            << "pixel " << i;

    // This folder chain is never created, so the save must return false and leave a message in
    // error.
    EXPECT_FALSE(PngFile::Save(picture, (folder / "no" / "such" / "folder" / "dots.png").string(), error));
    EXPECT_FALSE(error.empty());
    SDL_FreeSurface(same);
    SDL_FreeSurface(read);
    SDL_FreeSurface(picture);
}

}  // namespace
