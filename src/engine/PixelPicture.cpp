#include "engine/PixelPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/PixelBlend.h"

PixelPicture::PixelPicture(const uint32_t* pixels, int w, int h, int pitchPixels) : width(w), height(h) {
    argb.resize(static_cast<size_t>(w) * h);
    rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = pixels + static_cast<size_t>(y) * pitchPixels;
        std::copy(src, src + w, argb.begin() + static_cast<long>(y) * w);
        Row& row = rows[static_cast<size_t>(y)];
        row.first = w;
        row.last = 0;
        int runFrom = 0, bestFrom = 0, bestLength = 0;
        for (int x = 0; x <= w; ++x) {
            bool opaque = x < w && (src[x] >> 24) == 255;
            if (x < w && (src[x] >> 24) != 0) {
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
    MeasureReach();
}

void PixelPicture::MeasureReach() {
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
    float farthest = 0, nearest = INFINITY;
    for (int y = 0; y < height; ++y) {
        const Row& row = rows[static_cast<size_t>(y)];
        if (row.last <= row.first) continue;
        // The pixel square's corner farthest from the centre, and its point nearest to it.
        const float top = static_cast<float>(y) - cy, bottom = top + 1;
        const float dy = std::max(std::fabs(top), std::fabs(bottom));
        const float nearY = (top <= 0 && bottom >= 0) ? 0 : std::min(std::fabs(top), std::fabs(bottom));
        const float left = static_cast<float>(row.first) - cx, right = static_cast<float>(row.last) - cx;
        farthest = std::max(farthest, std::hypot(std::max(std::fabs(left), std::fabs(right)), dy));
        const uint32_t* line = argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = row.first; x < row.last; ++x) {
            if ((line[x] >> 24) == 0) continue;
            const float l = static_cast<float>(x) - cx, r = l + 1;
            const float nearX = (l <= 0 && r >= 0) ? 0 : std::min(std::fabs(l), std::fabs(r));
            nearest = std::min(nearest, std::hypot(nearX, nearY));
        }
    }
    reach = farthest;
    clearMiddle = std::isfinite(nearest) ? nearest : 0;
}

PixelPicture PixelPicture::FromStraight(const void* pixels, int w, int h, int pitchBytes) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + row * pitchBytes);
        for (int col = 0; col < w; ++col) argb[static_cast<size_t>(row) * w + col] = PixelBlend::Premultiply(src[col]);
    }
    return PixelPicture(argb.data(), w, h, w);
}
