#pragma once
// How much of each pixel a shape covers, measured once into runs of pixels of one coverage level
// on one row (spans). Rounded rectangles, circles and their outlines are measured exactly from
// their distance; simple polygons on four sample lines per row (even-odd).
#include <vector>

#include "engine/Math.h"

struct CoverageSpan {
    int y, x, length, level;  // level 1..ShapeCoverage::LEVELS
};

namespace ShapeCoverage {

constexpr int LEVELS = 64;

// The rectangle [lo, hi] grown by `radius` (a circle when lo == hi), on an output of `size`:
// filled when halfThickness < 0, else its outline of that half thickness.
void MeasureRounded(Vector2 lo, Vector2 hi, float radius, float halfThickness, Vector2 size,
                    std::vector<CoverageSpan>& spans);
void MeasurePolygon(const std::vector<Vector2>& polygon, Vector2 size, std::vector<CoverageSpan>& spans);

}  // namespace ShapeCoverage
