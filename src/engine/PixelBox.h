#pragma once
// A box of whole output pixels, [x0, x1) x [y0, y1); empty when either side is not positive.
#include <algorithm>
#include <cmath>

#include "engine/Math.h"

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Pixels() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Within(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox Around(const PixelBox& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Rect AsRect() const {
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
    }
    // The whole pixels a drawing of [x0, x1) x [y0, y1) may reach, with `margin` pixels more on
    // each side for edges smoothed or rounded outward. Far-off values are cut before they become
    // whole numbers; a box that is not a number reaches everywhere.
    static PixelBox Reaching(float x0, float y0, float x1, float y1, int margin) {
        constexpr int FAR = 1 << 24;
        if (std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return {-FAR, -FAR, FAR, FAR};
        auto whole = [](float v) { return static_cast<int>(std::clamp(v, -static_cast<float>(FAR), static_cast<float>(FAR))); };
        return {whole(std::floor(std::min(x0, x1))) - margin, whole(std::floor(std::min(y0, y1))) - margin,
                whole(std::ceil(std::max(x0, x1))) + margin, whole(std::ceil(std::max(y0, y1))) + margin};
    }
};
