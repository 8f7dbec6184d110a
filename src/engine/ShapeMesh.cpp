/*
 * Turns circles, rounded rectangles, polygons and shaded domes into indexed triangle lists whose
 * edges fade to zero alpha, which gives them smooth borders. Circles and rounded rectangles first
 * become an outline of points with outward unit normals, and the same fill and stroke code serves
 * both. Polygons are cut into triangles from their own corners, while domes are built as rings
 * around a centre over a soft shadow. Indices count from the start of their own mesh, so two
 * meshes can only be joined by shifting one set, as Add does.
 */
#include "engine/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/DomeCache.h"
#include "engine/SdlColor.h"

namespace {
constexpr float PI = 3.14159265358979f;

SDL_Vertex V(Vector2 p, Color c, Vector2 uv = {}) { return {{p.x, p.y}, ToSdl(c), {uv.x, uv.y}}; }

// Enough segments that a chord never strays more than a quarter pixel from the true circle.
int SegmentsFor(float radius, int minimum = 12) {
    if (radius <= 1) return minimum;
    // The angle one segment may turn. A radius of 100 gives acos(0.9975), about 0.0707, and so 89
    // segments; very large radii stop at 256.
    float step = std::acos(std::max(-1.0f, 1 - 0.25f / radius));
    int n = static_cast<int>(std::ceil(2 * PI / std::max(step, 0.01f)));
    return std::clamp(n, minimum, 256);
}
}  // namespace

void ShapeMesh::Add(const ShapeMesh& other) {
    // Taken before the vertices are appended: it is where the other mesh's vertex 0 lands. The
    // added triangles come after the existing ones, so they are drawn on top.
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
}

ShapeMesh::Outline ShapeMesh::CircleOutline(Vector2 center, float radius) {
    Outline o;
    int n = SegmentsFor(radius, 16);
    o.points.reserve(n);
    o.normals.reserve(n);
    // The first point is not repeated at the end; the code that builds triangles closes the loop
    // by wrapping its index modulo n.
    for (int i = 0; i < n; ++i) {
        float a = 2 * PI * i / n;
        Vector2 d{std::cos(a), std::sin(a)};
        o.normals.push_back(d);
        o.points.push_back(center + d * radius);
    }
    return o;
}

ShapeMesh::Outline ShapeMesh::RoundedRectOutline(Rect rect, float radius) {
    Outline o;
    // The radius is held to half the shorter side so that neighbouring corners never overlap.
    // Width and height must not be negative, since std::clamp needs its bounds in order.
    float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    int per = std::max(2, SegmentsFor(std::max(r, 1.0f), 8) / 4);
    // Corner centres clockwise from the top-right, each sweeping a quarter turn (y down).
    const Vector2 centers[4] = {{rect.x + rect.w - r, rect.y + r},
                                {rect.x + rect.w - r, rect.y + rect.h - r},
                                {rect.x + r, rect.y + rect.h - r},
                                {rect.x + r, rect.y + r}};
    const float starts[4] = {-PI / 2, 0, PI / 2, PI};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= per; ++i) {
            float a = starts[c] + (PI / 2) * i / per;
            Vector2 d{std::cos(a), std::sin(a)};
            o.normals.push_back(d);
            o.points.push_back(centers[c] + d * r);
        }
    return o;
}

// Vertex 0 is the centre, 1 to n the ring half a pixel inside the outline, n + 1 to 2n the
// transparent ring half a pixel outside. The true edge thus falls midway through the fade. The
// inside is a plain fan, so every outline point must be visible from the centre.
ShapeMesh ShapeMesh::FillOutline(const Outline& o, Vector2 center, Color color) {
    ShapeMesh mesh;
    size_t n = o.points.size();
    if (n < 3 || color.a <= 0) return mesh;
    auto& v = mesh.vertices;
    v.reserve(1 + 2 * n);
    v.push_back(V(center, color));
    for (size_t i = 0; i < n; ++i) v.push_back(V(o.points[i] - o.normals[i] * 0.5f, color));
    for (size_t i = 0; i < n; ++i) v.push_back(V(o.points[i] + o.normals[i] * 0.5f, color.WithAlpha(0)));
    auto& idx = mesh.indices;
    idx.reserve(9 * n);
    for (size_t i = 0; i < n; ++i) {
        int a = 1 + static_cast<int>(i), b = 1 + static_cast<int>((i + 1) % n);
        int fa = a + static_cast<int>(n), fb = b + static_cast<int>(n);
        // One fan triangle, then two for the fringe quad: nine indices per outline point.
        idx.insert(idx.end(), {0, a, b, a, fa, fb, a, fb, b});
    }
    return mesh;
}

ShapeMesh ShapeMesh::StrokeOutline(const Outline& o, float thickness, Color color) {
    ShapeMesh mesh;
    size_t n = o.points.size();
    if (n < 2 || color.a <= 0 || thickness <= 0) return mesh;
    // A hairline keeps one pixel of coverage and fades instead of vanishing.
    if (thickness < 1) {
        // A thickness of 0.5 is drawn one pixel wide at half the alpha.
        color.a *= thickness;
        thickness = 1;
    }
    float half = thickness / 2;
    // Rings run from outermost to innermost. A thickness of 3 puts them at 2, 1, -1 and -2: full
    // colour between the middle two, a one-pixel fade on either side. At thickness 1 the middle
    // two coincide, leaving only the fades.
    const float offsets[4] = {half + 0.5f, half - 0.5f, -(half - 0.5f), -(half + 0.5f)};
    const float alphas[4] = {0, color.a, color.a, 0};
    auto& v = mesh.vertices;
    v.reserve(4 * n);
    for (int ring = 0; ring < 4; ++ring)
        for (size_t i = 0; i < n; ++i)
            v.push_back(V(o.points[i] + o.normals[i] * offsets[ring], color.WithAlpha(alphas[ring])));
    auto& idx = mesh.indices;
    idx.reserve(18 * n);
    for (int ring = 0; ring < 3; ++ring)
        for (size_t i = 0; i < n; ++i) {
            int a = ring * static_cast<int>(n) + static_cast<int>(i);
            int b = ring * static_cast<int>(n) + static_cast<int>((i + 1) % n);
            int c = a + static_cast<int>(n), d = b + static_cast<int>(n);
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    return mesh;
}

ShapeMesh ShapeMesh::FillCircle(Vector2 center, float radius, Color color) {
    return FillOutline(CircleOutline(center, radius), center, color);
}
ShapeMesh ShapeMesh::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    return StrokeOutline(CircleOutline(center, radius), thickness, color);
}
ShapeMesh ShapeMesh::FillRoundedRect(Rect rect, float radius, Color color) {
    return FillOutline(RoundedRectOutline(rect, radius), {rect.x + rect.w / 2, rect.y + rect.h / 2}, color);
}
ShapeMesh ShapeMesh::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
    return StrokeOutline(RoundedRectOutline(rect, radius), thickness, color);
}

ShapeMesh ShapeMesh::FillPolygon(const std::vector<Vector2>& pts, Color color) {
    ShapeMesh mesh;
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Sums to twice the signed area, positive when the points run clockwise on screen (y
        // down). The square (0,0), (4,0), (4,4), (0,4) gives 32.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    // Only the order of the indices is turned round, so a positive cross product means a convex
    // corner below. The vertices keep the caller's order, which the fringe relies on.
    if (area < 0) std::reverse(ring.begin(), ring.end());

    auto cross = [&](int a, int b, int c) {
        Vector2 p = pts[a], q = pts[b], r = pts[c];
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    auto inside = [&](int p, int a, int b, int c) {
        // Points on the triangle's border count as inside, so a vertex touching an ear's edge also
        // blocks the cut.
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };

    auto& v = mesh.vertices;
    v.reserve(pts.size());
    for (Vector2 p : pts) v.push_back(V(p, color));
    auto& idx = mesh.indices;
    idx.reserve(3 * pts.size());
    // Ear clipping: cut off a convex corner whose triangle holds no other vertex, until one
    // triangle is left. A polygon that is not simple runs out of ears; the rest is fanned.
    size_t guard = 0;
    while (ring.size() > 3 && guard < pts.size() * pts.size()) {
        // Each pass removes one corner or ends the loop.
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (int p : ring)
                if (p != a && p != b && p != c && inside(p, a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            idx.insert(idx.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < ring.size(); ++i) idx.insert(idx.end(), {ring[0], ring[i], ring[i + 1]});

    // A one-pixel fringe around the outline, fading out, so the edges look smooth like the
    // circles'. Each corner moves out along the bisector of its two edges' normals, the miter
    // kept short at sharp corners.
    size_t n = pts.size();
    float outward = area > 0 ? 1.0f : -1.0f;
    auto edgeNormal = [&](size_t i) {
        Vector2 d = pts[(i + 1) % n] - pts[i];
        float len = d.Length();
        // An edge of no length gets a zero normal instead of a division by zero.
        return len > 0 ? Vector2{d.y / len * outward, -d.x / len * outward} : Vector2{};
    };
    int base = static_cast<int>(v.size());
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = edgeNormal((i + n - 1) % n), b = edgeNormal(i);
        Vector2 m = a + b;
        float len = m.Length();
        // Where the two normals cancel out, as at a spike folding back on itself, there is no
        // bisector and the second edge's normal is used.
        Vector2 dir = len > 1e-4f ? m * (1 / len) : b;
        // Dividing by this cosine keeps the fringe one pixel away from both edges: a square corner
        // moves out 1.41 pixels. The floor of 0.5 limits the move to 2.
        float cosHalf = std::max(0.5f, dir.x * b.x + dir.y * b.y);
        v.push_back(V(pts[i] + dir * (1 / cosHalf), color.WithAlpha(0)));
    }
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<int>(i), b = static_cast<int>((i + 1) % n);
        idx.insert(idx.end(), {a, base + a, base + b, a, base + b, b});
    }
    return mesh;
}

void ShapeMesh::AddDropShadow(Vector2 center, float radius, float alpha) {
    ShapeMesh shadowMesh;
    // The shadow lies slightly right of and below the shape, and fades out at 1.12 times its
    // radius. For a radius of 50 it shifts by (2, 5.5) and ends 56 from its own centre.
    Vector2 c = center + Vector2{0.04f * radius, 0.11f * radius};
    const Color shadow{0.02f, 0.03f, 0.08f, 0};
    int n = SegmentsFor(radius, 24);
    const float radii[3] = {0.0f, 0.9f, 1.12f};
    const float alphas[3] = {0.30f, 0.22f, 0};
    auto& v = shadowMesh.vertices;
    v.push_back(V(c, shadow.WithAlpha(alphas[0] * alpha)));
    for (int ring = 1; ring < 3; ++ring)
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * i / n;
            v.push_back(V(c + Vector2{std::cos(a), std::sin(a)} * (radius * radii[ring]), shadow.WithAlpha(alphas[ring] * alpha)));
        }
    for (int i = 0; i < n; ++i) {
        int a = 1 + i, b = 1 + (i + 1) % n;
        shadowMesh.indices.insert(shadowMesh.indices.end(), {0, a, b, a, a + n, b + n, a, b + n, b});
    }
    Add(shadowMesh);
}

ShapeMesh ShapeMesh::Dome(Vector2 center, float radius, Color base, float light, float sunk) {
    ShapeMesh mesh;
    if (radius <= 0 || base.a <= 0) return mesh;
    light = Clamp01(light);
    sunk = Clamp01(sunk);
    // Added before the dome so that the dome covers it. A fully sunk dome keeps 60% of its shadow.
    mesh.AddDropShadow(center, radius, base.a * (1 - 0.4f * sunk));

    ShapeMesh dome;
    int n = SegmentsFor(radius, 32);
    // One ring for every five pixels of radius, within 8 to 18: a radius of 50 gets 10.
    int rings = std::clamp(static_cast<int>(radius / 5), 8, 18);
    float edge = std::max(0.0f, (radius - 0.5f) / radius);  // last fully covered ring
    auto& v = dome.vertices;
    v.reserve(1 + static_cast<size_t>(n) * (rings + 1));
    v.push_back(V(center, DomeCache::Shade(0, 0, base, light, sunk)));
    for (int r = 1; r <= rings; ++r) {
        // Rings crowd toward the rim, where the shading turns fastest.
        float t = static_cast<float>(r) / rings;
        // With 10 rings the first lies at 0.154 of the edge and the ninth at 0.954, so the steps
        // shrink from 0.154 to 0.046. The last ring lands exactly on the edge.
        float rho = edge * (1 - (1 - t) * (1 - t) * 0.6f - (1 - t) * 0.4f);
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * i / n;
            float x = std::cos(a) * rho, y = std::sin(a) * rho;
            v.push_back(V(center + Vector2{x, y} * radius, DomeCache::Shade(x, y, base, light, sunk)));
        }
    }
    for (int i = 0; i < n; ++i) {  // the one-pixel fringe
        float a = 2 * PI * i / n;
        // The fringe takes the shade of the last ring at the same angle, so only alpha changes
        // across the fade.
        Color rim = DomeCache::Shade(std::cos(a) * edge, std::sin(a) * edge, base, light, sunk);
        v.push_back(V(center + Vector2{std::cos(a), std::sin(a)} * (radius + 0.5f), rim.WithAlpha(0)));
    }
    auto& idx = dome.indices;
    idx.reserve(static_cast<size_t>(n) * (3 + 6 * rings));
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    // The fringe vertices directly follow the last ring, so the final pass of this loop joins the
    // two like any other pair of rings.
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < n; ++i) {
            int a = 1 + r * n + i, b = 1 + r * n + (i + 1) % n;
            idx.insert(idx.end(), {a, a + n, b + n, a, b + n, b});
        }
    mesh.Add(dome);
    return mesh;
}
