#pragma once
// A picture that is white wherever it shows (a run of text set in white), kept as one byte of
// coverage a pixel: a quarter of its premultiplied ARGB form. Each of its premultiplied pixels is
// its coverage in all four bytes, so a copy of it is the copy of that form, row by row.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/PixelPicture.h"

struct AlphaPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    std::vector<PixelPicture::Row> rows;  // as the premultiplied form measures them

    // From its premultiplied form; null when a pixel that shows is not white.
    static std::unique_ptr<AlphaPicture> FromWhite(const PixelPicture& picture);
    // Pixels [from, to) of row y, premultiplied, into out[from, to).
    void Expand(int y, int from, int to, uint32_t* out) const;
    // The whole premultiplied picture again, its pixels alone (for a stretched copy, made and let go)
    // or with its rows measured.
    std::vector<uint32_t> ExpandedPixels() const;
    PixelPicture Expanded() const;
    size_t Bytes() const { return alpha.size() + rows.size() * sizeof(PixelPicture::Row) + sizeof(*this); }
};
