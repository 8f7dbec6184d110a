#include "engine/PixelPicture.h"

#include <algorithm>
#include <utility>

#include "engine/PixelBlend.h"

PixelPicture::PixelPicture(const uint32_t* pixels, int w, int h, int pitchPixels) : width(w), height(h) {
    argb.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = pixels + static_cast<size_t>(y) * pitchPixels;
        std::copy(src, src + w, argb.begin() + static_cast<long>(y) * w);
    }
    MeasureRows();
}

PixelPicture::PixelPicture(std::vector<uint32_t>&& premultiplied, int w, int h)
    : width(w), height(h), argb(std::move(premultiplied)) {
    argb.resize(static_cast<size_t>(w) * h);
    MeasureRows();
}

void PixelPicture::MeasureRows() {
    rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = argb.data() + static_cast<size_t>(y) * width;
        Row& row = rows[static_cast<size_t>(y)];
        row.first = width;
        row.last = 0;
        int runFrom = 0, bestFrom = 0, bestLength = 0;
        for (int x = 0; x <= width; ++x) {
            bool opaque = x < width && (src[x] >> 24) == 255;
            if (x < width && (src[x] >> 24) != 0) {
                row.first = std::min(row.first, x);
                row.last = x + 1;
            }
            if (!opaque) {
                if (x - runFrom > bestLength) bestFrom = runFrom, bestLength = x - runFrom;
                runFrom = x + 1;
            }
        }
        row.opaqueFrom = bestFrom;
        row.opaqueTo = bestFrom + bestLength;
        if (bestLength == 0) row.opaqueFrom = row.opaqueTo = row.first;
    }
}

PixelPicture PixelPicture::FromStraight(const void* pixels, int w, int h, int pitchBytes) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + row * pitchBytes);
        for (int col = 0; col < w; ++col) argb[static_cast<size_t>(row) * w + col] = PixelBlend::Premultiply(src[col]);
    }
    return PixelPicture(std::move(argb), w, h);
}

PixelPicture PixelPicture::FromRgba(const uint32_t* rgba, int w, int h, int pitchPixels) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const uint32_t* src = rgba + static_cast<size_t>(row) * pitchPixels;
        for (int col = 0; col < w; ++col)
            argb[static_cast<size_t>(row) * w + col] = PixelBlend::Premultiply((src[col] >> 8) | (src[col] << 24));
    }
    return PixelPicture(std::move(argb), w, h);
}
