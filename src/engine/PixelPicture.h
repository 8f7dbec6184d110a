#pragma once
// A picture in the form the game's rasteriser copies: ARGB pixels (premultiplied alpha) with, per
// row, where anything shows and the opaque stretch in it, so a copy moves the opaque middle whole
// and blends only the rest.
#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    struct Row {
        int first = 0, opaqueFrom = 0, opaqueTo = 0, last = 0;  // [first, last) shows
    };
    std::vector<Row> rows;
    // Distances from the picture's centre, in its pixels: every shown pixel lies within `reach`,
    // and none nearer than `clearMiddle` (0 when the middle shows). A turned copy skips the rest.
    float reach = 0, clearMiddle = 0;

    // `pixels` premultiplied ARGB, `pitchPixels` apart row to row.
    PixelPicture(const uint32_t* pixels, int w, int h, int pitchPixels);
    // Takes over `premultiplied`, w x h premultiplied ARGB pixels with no gaps between rows.
    PixelPicture(std::vector<uint32_t>&& premultiplied, int w, int h);
    // From straight (not premultiplied) ARGB rows, `pitchBytes` apart.
    static PixelPicture FromStraight(const void* pixels, int w, int h, int pitchBytes);
    // From straight RGBA words (0xRRGGBBAA), the way pictures made in code hold them.
    static PixelPicture FromRgba(const uint32_t* rgba, int w, int h, int pitchPixels);
    size_t Bytes() const { return argb.size() * sizeof(uint32_t) + rows.size() * sizeof(Row) + sizeof(*this); }

private:
    void MeasureRows();
    void MeasureReach();
};
