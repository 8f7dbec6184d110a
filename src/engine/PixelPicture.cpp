/*
 * Turns premultiplied ARGB, straight ARGB or RGBA pixels into pictures ready for copying, all held
 * as premultiplied ARGB with no gaps between rows. The two static makers premultiply first and
 * move their buffer into the second constructor. Both constructors end in MeasureRows, which ends
 * in MeasureReach. The measures describe the pixels as they were then, so changing argb later
 * leaves them stale.
 */
#include "engine/PixelPicture.h"

#include <algorithm>
#include <cmath>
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
    // A buffer of another length is cut or filled up with transparent zeros here, so the measuring
    // below stays within it.
    argb.resize(static_cast<size_t>(w) * h);
    MeasureRows();
}

// Alphas 0, 128, 255, 255, 0 give first 1, last 4 and the opaque stretch [2, 4). A row with
// nothing to show keeps first = width and last = 0, which MeasureReach takes as empty.
void PixelPicture::MeasureRows() {
    rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = argb.data() + static_cast<size_t>(y) * width;
        Row& row = rows[static_cast<size_t>(y)];
        row.first = width;
        row.last = 0;
        int runFrom = 0, bestFrom = 0, bestLength = 0;
        // Goes one step past the end, where `opaque` is false, so a run touching the right edge is
        // closed too.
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
        // Without an opaque pixel the stretch is empty at `first`, so [opaqueTo, last) covers
        // everything that shows.
        if (bestLength == 0) row.opaqueFrom = row.opaqueTo = row.first;
    }
    MeasureReach();
}

void PixelPicture::MeasureReach() {
    const float cx = static_cast<float>(width) / 2, cy = static_cast<float>(height) / 2;
    const int middle = std::clamp(width / 2, 0, std::max(width - 1, 0));
    float farthest = 0, nearest = INFINITY;
    auto along = [cx](int x) {  // from the centre to the nearest point of column x
        const float l = static_cast<float>(x) - cx, r = l + 1;
        return (l <= 0 && r >= 0) ? 0.f : std::min(std::fabs(l), std::fabs(r));
    };
    for (int y = 0; y < height; ++y) {
        const Row& row = rows[static_cast<size_t>(y)];
        if (row.last <= row.first) continue;
        // The pixel square's corner farthest from the centre, and its point nearest to it.
        const float top = static_cast<float>(y) - cy, bottom = top + 1;
        const float dy = std::max(std::fabs(top), std::fabs(bottom));
        const float nearY = (top <= 0 && bottom >= 0) ? 0 : std::min(std::fabs(top), std::fabs(bottom));
        const float left = static_cast<float>(row.first) - cx, right = static_cast<float>(row.last) - cx;
        farthest = std::max(farthest, std::hypot(std::max(std::fabs(left), std::fabs(right)), dy));
        // No pixel of this row can be nearer than nearY, so the search would gain nothing.
        if (nearY >= nearest) continue;
        // The shown pixel of this row nearest the middle column, looked for outwards from it.
        const uint32_t* line = argb.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        // With an even width the left column of a pair is the nearer one: at width 4 the middle is
        // 2, and for k = 1 column 1 lies 0 from the centre, column 3 lies 1.
        for (int k = 0; middle - k >= row.first || middle + k < row.last; ++k) {
            const int l = middle - k, r = middle + k;
            const bool shows = (l >= row.first && (line[l] >> 24) != 0) || (r < row.last && (line[r] >> 24) != 0);
            if (!shows) continue;
            // Going outwards, the first found is the nearest (or as near as any further on).
            const int x = (l >= row.first && (line[l] >> 24) != 0) ? l : r;
            nearest = std::min(nearest, std::hypot(along(x), nearY));
            break;
        }
    }
    reach = farthest;
    // `nearest` is still infinite when no pixel shows; both distances are then 0.
    clearMiddle = std::isfinite(nearest) ? nearest : 0;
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
        // 0x11223380 becomes 0x80112233: alpha moves from the lowest byte to the highest before
        // premultiplying.
        for (int col = 0; col < w; ++col)
            argb[static_cast<size_t>(row) * w + col] = PixelBlend::Premultiply((src[col] >> 8) | (src[col] << 24));
    }
    return PixelPicture(std::move(argb), w, h);
}
