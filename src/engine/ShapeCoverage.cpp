#include "engine/ShapeCoverage.h"

#include <algorithm>
#include <cmath>

#include "engine/PixelBlend.h"

namespace {

// A rounded rectangle as "the inner rectangle [lo, hi] grown by a radius": a circle is the case
// lo == hi. The row [a, b) of the shape grown by `s` at height yc; s < 0 shrinks it with square
// corners.
struct RowSpan {
    float a = 0, b = 0;
    bool Holds(float x) const { return x >= a && x < b; }
};
RowSpan GrownRow(Vector2 lo, Vector2 hi, float s, float yc) {
    if (s >= 0) {
        float dy = std::max({lo.y - yc, yc - hi.y, 0.0f});
        if (dy >= s && !(dy == 0 && s == 0)) return {};
        float ext = std::sqrt(std::max(0.0f, s * s - dy * dy));
        return {lo.x - ext, hi.x + ext};
    }
    if (yc < lo.y - s || yc > hi.y + s) return {};
    return {lo.x - s, hi.x + s};
}
// Signed distance to the rounded rectangle (negative inside).
float RoundedDistance(Vector2 lo, Vector2 hi, float radius, float x, float y) {
    float qx = std::max(lo.x - x, x - hi.x), qy = std::max(lo.y - y, y - hi.y);
    float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A polygon edge from a to b (in the outline's order) and the rows it spans.
struct Edge {
    Vector2 a, b;
    float top, bottom;
};

// The first pixel after `x` (at most `end`) whose centre lies right of `right`.
int FlatEdgeEnd(int x, int end, float right) {
    int next = std::clamp(static_cast<int>(std::floor(right - 0.5f)) + 1, x + 1, end);
    while (next > x + 1 && static_cast<float>(next - 1) + 0.5f > right) --next;
    while (next < end && static_cast<float>(next) + 0.5f <= right) ++next;
    return next;
}

int Level(float coverage) { return PixelBlend::RoundUp(Clamp01(coverage) * ShapeCoverage::LEVELS); }

}  // namespace

namespace ShapeCoverage {

void MeasureRounded(Vector2 lo, Vector2 hi, float radius, float halfThickness, Vector2 out,
                    std::vector<CoverageSpan>& spans) {
    bool stroke = halfThickness >= 0;
    float reach = radius + (stroke ? halfThickness : 0) + 0.5f;
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y - reach)));
    int y1 = std::min(static_cast<int>(out.y) - 1, static_cast<int>(std::ceil(hi.y + reach)));
    auto level = [&](float x, float yc) {
        float f = RoundedDistance(lo, hi, radius, x, yc);
        if (stroke) f = std::fabs(f) - halfThickness;
        return Level(0.5f - f);
    };
    // Rows whose centres lie within the inner rectangle's height are all alike (the sides'
    // distance does not change down them) as long as every pixel measured there lies outside the
    // rectangle: then the first such row is measured and the rest are copies of it.
    const bool alikeSides = (stroke ? radius - halfThickness : radius) - 0.5f >= 0;
    size_t sideFrom = 0, sideTo = 0;
    bool sideMeasured = false;
    for (int y = y0; y <= y1; ++y) {
        float yc = y + 0.5f;
        const bool sideRow = alikeSides && yc >= lo.y && yc <= hi.y;
        if (sideRow && sideMeasured) {
            for (size_t i = sideFrom; i < sideTo; ++i) {
                CoverageSpan copy = spans[i];
                copy.y = y;
                spans.push_back(copy);
            }
            continue;
        }
        if (sideRow) {
            sideFrom = sideTo = spans.size();
            sideMeasured = true;
        }
        RowSpan outer = GrownRow(lo, hi, reach, yc);
        if (!(outer.b > outer.a)) continue;
        // Pixels whose centres lie in `solid` are fully covered, in `hole` not at all.
        RowSpan solid = stroke ? RowSpan{} : GrownRow(lo, hi, radius - 0.5f, yc);
        RowSpan hole = stroke ? GrownRow(lo, hi, radius - halfThickness - 0.5f, yc) : RowSpan{};
        // A row above or below the inner rectangle is as far from the shape all along the
        // rectangle's width (a top or bottom edge): measured once there, not pixel by pixel.
        const bool flatEdge = std::max(lo.y - yc, yc - hi.y) >= 0;
        int x0 = std::max(0, static_cast<int>(std::ceil(outer.a - 0.5f)));
        int x1 = std::min(static_cast<int>(out.x), static_cast<int>(std::ceil(outer.b - 0.5f)));
        int runStart = x0, runLevel = -1;
        auto flush = [&](int end) {
            if (runLevel > 0 && end > runStart) spans.push_back({y, runStart, end - runStart, runLevel});
        };
        for (int x = x0; x < x1;) {
            float xc = x + 0.5f;
            int lv;
            int next = x + 1;
            if (solid.Holds(xc)) {
                lv = LEVELS;
                next = std::min(x1, static_cast<int>(std::ceil(solid.b - 0.5f)));
            } else if (hole.Holds(xc)) {
                lv = 0;
                next = std::min(x1, static_cast<int>(std::ceil(hole.b - 0.5f)));
            } else {
                lv = level(xc, yc);
                if (flatEdge && xc >= lo.x && xc <= hi.x) next = FlatEdgeEnd(x, x1, hi.x);
            }
            if (next <= x) next = x + 1;
            if (lv != runLevel) {
                flush(x);
                runStart = x;
                runLevel = lv;
            }
            x = next;
        }
        flush(x1);
        if (sideRow) sideTo = spans.size();
    }
}

void MeasurePolygon(const std::vector<Vector2>& poly, Vector2 out, std::vector<CoverageSpan>& spans) {
    if (poly.size() < 3) return;
    float top = poly[0].y, bottom = poly[0].y, left = poly[0].x, right = poly[0].x;
    for (Vector2 p : poly) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(static_cast<int>(out.y) - 1, static_cast<int>(std::ceil(bottom)));
    int xMin = std::max(0, static_cast<int>(std::floor(left)));
    int xMax = std::min(static_cast<int>(out.x), static_cast<int>(std::ceil(right)) + 1);
    if (y1 < y0 || xMax <= xMin) return;
    int width = xMax - xMin;

    // Each pixel's coverage, measured on four lines through it (even-odd), so slanted and nearly
    // flat edges alike come out smooth.
    constexpr int SUB = 4;
    constexpr float PART = 1.0f / SUB;
    // Scratch kept between shapes; `cover` and `steps` are all zero between calls.
    thread_local std::vector<float> cover, steps, xs;
    thread_local std::vector<int> marks;  // the pixels where coverage can change along the row
    thread_local std::vector<Edge> edges, active;
    if (cover.size() < static_cast<size_t>(width + 2)) {
        cover.resize(width + 2, 0.0f);
        steps.resize(width + 2, 0.0f);
    }
    // Only the edges that span a sample line can cross it: edges by their top, entering and
    // leaving the active list as the lines go down (a tall outline of many edges stays cheap).
    edges.clear();
    active.clear();
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % n];
        if (a.y != b.y) edges.push_back({a, b, std::min(a.y, b.y), std::max(a.y, b.y)});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
    size_t nextEdge = 0;
    for (int y = y0; y <= y1; ++y) {
        marks.clear();
        for (int sub = 0; sub < SUB; ++sub) {
            float yc = y + (sub + 0.5f) * PART;
            while (nextEdge < edges.size() && edges[nextEdge].top <= yc) active.push_back(edges[nextEdge++]);
            std::erase_if(active, [yc](const Edge& e) { return e.bottom <= yc; });
            xs.clear();
            for (const Edge& e : active)
                if ((e.a.y <= yc) != (e.b.y <= yc)) xs.push_back(e.a.x + (yc - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y));
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                float a = std::clamp(xs[i], static_cast<float>(xMin), static_cast<float>(xMax));
                float b = std::clamp(xs[i + 1], static_cast<float>(xMin), static_cast<float>(xMax));
                if (b <= a) continue;
                int ia = static_cast<int>(std::floor(a)) - xMin, ib = static_cast<int>(std::floor(b)) - xMin;
                if (ia == ib) {
                    cover[ia] += (b - a) * PART;
                } else {
                    cover[ia] += (xMin + ia + 1 - a) * PART;
                    steps[ia + 1] += PART;  // whole pixels in between, as a running sum
                    steps[ib] -= PART;
                    cover[ib] += (b - xMin - ib) * PART;
                }
                marks.insert(marks.end(), {ia, ia + 1, ib, ib + 1});
            }
        }
        if (marks.empty()) continue;
        std::sort(marks.begin(), marks.end());
        marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
        // Between two marks nothing changes: one run each.
        float running = 0;
        int runStart = 0, runLevel = 0;
        auto extend = [&](int x, int lv) {
            if (lv == runLevel) return;
            if (runLevel > 0 && x > runStart) spans.push_back({y, xMin + runStart, x - runStart, runLevel});
            runStart = x;
            runLevel = lv;
        };
        for (size_t k = 0; k < marks.size(); ++k) {
            int x = marks[k];
            if (x > width) break;
            running += steps[x];
            extend(x, Level(cover[x] + running));
            cover[x] = steps[x] = 0;
            if (x + 1 < (k + 1 < marks.size() ? marks[k + 1] : width + 1)) extend(x + 1, Level(running));
        }
        extend(width + 1, -1);
        for (int x : marks)
            if (x <= width + 1) cover[x] = steps[x] = 0;
    }
}

}  // namespace ShapeCoverage
