/*
 * Paints shapes, text and pictures through an SDL renderer, and also straight into the target's
 * pixels when that renderer is a software one drawing into a surface PixelCanvas takes. Both
 * writers share those pixels, so renderer work is noted by MarkRendererUsed and flushed by
 * SyncPixels before a canvas write; skipping either breaks the drawing order or the record of
 * written rows. On a software renderer shapes become cached coverage spans, otherwise triangle
 * meshes. Text, domes and sprites come from caches that serve either path. Pushed clips form a
 * stack whose top is applied to both writers.
 */
#include "engine/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/AlphaPicture.h"
#include "engine/DomeCache.h"
#include "engine/FontLibrary.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"
#include "engine/SdlColor.h"
#include "engine/ShadeTable.h"
#include "engine/ShapeCache.h"
#include "engine/ShapeMesh.h"
#include "engine/SpriteCache.h"
#include "engine/TextCache.h"

namespace {

// The last index as well as the count: arrays indexed by a span's level are one slot longer than
// this.
constexpr int SPAN_LEVELS = ShapeCoverage::LEVELS;
// The class repeats the caches' limits as constants of its own, and the build stops when one is
// changed without the other.
static_assert(SdlPainter::TEXT_CACHE_LIMIT == TextCache::LIMIT &&
              SdlPainter::TEXT_CACHE_BYTES == TextCache::BYTE_LIMIT && SdlPainter::DOME_CACHE_LIMIT == DomeCache::LIMIT &&
              SdlPainter::DOME_CACHE_BYTES == DomeCache::BYTE_LIMIT && SdlPainter::SHAPE_CACHE_LIMIT == ShapeCache::LIMIT);

SDL_Vertex V(Vector2 p, Color c, Vector2 uv = {}) { return {{p.x, p.y}, ToSdl(c), {uv.x, uv.y}}; }

// Gives one more line than there are newlines, so the result is never empty: "a\n" gives "a" and
// "", and an empty text gives one empty line. MeasureText relies on this when it subtracts one
// from the count.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A size off the picture's own by rounding noise alone is its own size, not a one-pixel squash.
void SnapToOwnSize(const Sprite& sprite, SDL_FRect& dst) {
    // Without this, a width of 63.996 for a 64 pixel picture would be cut to 63 by the casts to
    // int and take the resizing path. Both sides must be within the noise, or neither is changed.
    constexpr float NOISE = 0.01f;
    if (std::fabs(dst.w - sprite.width) < NOISE && std::fabs(dst.h - sprite.height) < NOISE)
        dst.w = static_cast<float>(sprite.width), dst.h = static_cast<float>(sprite.height);
}

// An opaque picture (a backdrop) copied at its own size is copied from its own pixels.
bool OpaqueAtOwnSize(const Sprite& sprite, const SDL_FRect& dst) {
    // Sizes are cut toward zero here, so callers snap dst first. The pixel count is checked
    // because the copy that follows reads w * h pixels from the sprite's vector.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    return w == sprite.width && h == sprite.height &&
           sprite.pixels.size() >= static_cast<size_t>(w) * static_cast<size_t>(h) && sprite.IsOpaque();
}

SDL_Rect BoxOf(const SDL_Vertex* v, size_t n) {
    if (n == 0) return {0, 0, 0, 0};
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // The box is rounded outward with a spare pixel on each side. Vertices from x 2.3 to 5.6 give
    // a start of 1 and a width of 6 + 2 - 1 = 7, which is columns 1 to 7.
    int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
    return {ix, iy, static_cast<int>(std::ceil(x1)) + 2 - ix, static_cast<int>(std::ceil(y1)) + 2 - iy};
}

// A premultiplied picture smoothly resized to w x h, for a frame of a size tween (made each time,
// never kept: the next frame wants another size). Premultiplied pixels resize as they are.
std::unique_ptr<PixelPicture> Stretched(const uint32_t* argb, int width, int height, int w, int h) {
    // This surface only wraps the caller's pixels: SDL neither copies nor frees them, so argb must
    // stay alive until the stretch is done. The const_cast holds because the source is only read.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::unique_ptr<PixelPicture> out;
    // The result stays null when a surface could not be made or the stretch failed, so callers
    // must test it. SDL gives the pitch in bytes, while the picture is handed a row length in
    // pixels.
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0)
        out = std::make_unique<PixelPicture>(static_cast<const uint32_t*>(to->pixels), w, h, to->pitch / 4);
    // Freeing a null surface does nothing in SDL, so a failed creation needs no branch of its own.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

}  // namespace

// The painter borrows the renderer and the surface: PaintPicture, for one, destroys both itself
// after its painter is gone. The canvas has to be settled before the text, dome and sprite caches
// are made, because they are told at construction whether there is one. With no clip pushed yet,
// the closing ApplyClip lifts any clip the renderer came with.
SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* pixels)
    : m_Renderer(renderer), m_LevelRects(SPAN_LEVELS + 1), m_Shapes(std::make_unique<ShapeCache>()),
      m_Fonts(std::make_unique<FontLibrary>()) {
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0) m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Only a plain, unlocked ARGB surface the software renderer itself draws into qualifies.
    if (m_Software && PixelCanvas::Takes(pixels)) m_Canvas = std::make_unique<PixelCanvas>(pixels);
    const bool pictures = m_Canvas != nullptr;
    m_Texts = std::make_unique<TextCache>(m_Renderer, pictures);
    m_Domes = std::make_unique<DomeCache>(m_Renderer, pictures);
    m_Sprites = std::make_unique<SpriteCache>(m_Renderer, pictures);
    ApplyClip();
}

// Defined here because unique_ptr needs the complete cache types to delete them, and this is where
// their headers are included.
SdlPainter::~SdlPainter() = default;

size_t SdlPainter::CachedTextCount() const { return m_Texts->Count(); }
int SdlPainter::FontsOpened() const { return m_Fonts->Opened(); }
size_t SdlPainter::CachedTextBytes() const { return m_Texts->Bytes(); }
size_t SdlPainter::CachedDomeCount() const { return m_Domes->Count(); }
size_t SdlPainter::CachedDomeBytes() const { return m_Domes->Bytes(); }
size_t SdlPainter::CachedShapeCount() const { return m_Shapes->Count(); }
size_t SdlPainter::CachedSpriteBytes(const Sprite& sprite) const { return m_Sprites->Bytes(sprite); }

// Without a canvas no rows are recorded, so the caller's record is simply reset. With one, the
// renderer is flushed first, so that the rows handed over already hold their final pixels.
void SdlPainter::TakeWritten(WrittenRows& rows) {
    if (!m_Canvas) {
        rows.Reset();
        return;
    }
    SyncPixels();
    m_Canvas->TakeWritten(rows);
}

// A failed query leaves 0 x 0, which OutsideClip treats as nothing visible.
Vector2 SdlPainter::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Called before a renderer draw. The box must hold every pixel the draw can touch, since the
// canvas's record of written rows knows of the draw only through it; null stands for the whole
// canvas.
void SdlPainter::MarkRendererUsed(const SDL_Rect* box) {
    m_RendererPending = true;
    if (!m_Canvas) return;
    if (box) m_Canvas->MarkWritten(box->x, box->y, box->x + box->w, box->y + box->h);
    else m_Canvas->MarkWritten(0, 0, m_Canvas->width(), m_Canvas->height());
}

// SDL queues its draws, so a shape sent earlier may not be in the surface yet. Without the flush
// it would land on top of pixels the canvas writes later. The flag keeps a run of canvas writes
// from flushing each time.
void SdlPainter::SyncPixels() {
    if (!m_RendererPending) return;
    SDL_RenderFlush(m_Renderer);
    m_RendererPending = false;
}

void SdlPainter::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    if (m_Canvas) {
        // Draws still queued must run before the clear, or a later flush would paint them onto the
        // fresh background.
        SyncPixels();
        m_Canvas->Clear(c);
        return;
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // The renderer is cleared with alpha 255 whatever the colour's own alpha, and ApplyClip then
    // puts the pushed clip back.
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_Renderer);
    ApplyClip();
}

// A mesh without indices is passed as a null list with count 0, which SDL reads as plain
// triangles, three vertices at a time.
void SdlPainter::Submit(const ShapeMesh& mesh, SDL_Texture* texture) {
    if (mesh.vertices.empty()) return;
    SDL_Rect box = BoxOf(mesh.vertices.data(), mesh.vertices.size());
    MarkRendererUsed(&box);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.empty() ? nullptr : mesh.indices.data(), static_cast<int>(mesh.indices.size()));
}

// Takes unindexed triangles, so the vertex count must be a multiple of three; FillTriangles drops
// the leftovers before calling.
void SdlPainter::Submit(const std::vector<SDL_Vertex>& vertices, SDL_Texture* texture) {
    if (vertices.empty()) return;
    SDL_Rect box = BoxOf(vertices.data(), vertices.size());
    MarkRendererUsed(&box);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlPainter::FillRect(Rect rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    if (m_Canvas) {
        // Whole pixels the way the software renderer takes them: corners cut toward zero, at
        // least one pixel each way.
        int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
        // A rect at 2.7, 3.2 of size 0.4 x 5.9 becomes column 2 alone and rows 3 to 7: the width
        // is cut to 0 and raised to 1, the height is cut to 5.
        int w = std::max(static_cast<int>(rect.w), 1), h = std::max(static_cast<int>(rect.h), 1);
        SyncPixels();
        for (int row = y; row < y + h; ++row) m_Canvas->FillSpan(row, x, x + w, c);
        return;
    }
    // No box is passed because this point is reached only without a canvas, when there are no
    // written rows to record.
    MarkRendererUsed();
    // An opaque colour gives the same result copied as blended, so the blending is skipped. The
    // mode goes back to blend at the end, the state the constructor set.
    SDL_SetRenderDrawBlendMode(m_Renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_Renderer, &r);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Tests a box against the top clip cut to the output, with one pixel of slack on each side. An
// empty view counts as outside. Only the top clip matters, because PushClip has already cut it to
// the ones below.
bool SdlPainter::OutsideClip(float x0, float y0, float x1, float y1) const {
    Vector2 out = OutputSize();
    Rect view = m_Clips.empty() ? Rect{0, 0, out.x, out.y} : m_Clips.back();
    // The sizes are worked out before x and y move, since they need the old corner. A clip at x
    // -10, 50 wide, on an output 100 wide gets a width of 40 and then starts at 0.
    view.w = std::min(view.x + view.w, out.x) - std::max(view.x, 0.0f);
    view.h = std::min(view.y + view.h, out.y) - std::max(view.y, 0.0f);
    view.x = std::max(view.x, 0.0f);
    view.y = std::max(view.y, 0.0f);
    return view.w <= 0 || view.h <= 0 || x1 < view.x - 1 || y1 < view.y - 1 || x0 > view.x + view.w + 1 ||
           y0 > view.y + view.h + 1;
}

// Here lo and hi are the centres of the corner arcs, not the shape's own corners: a 100 x 40 rect
// at the origin with radius 10 comes in as {10, 10} and {90, 30}, and a circle passes its centre
// twice. A negative halfThickness means a fill, a positive one a stroke. The covered box is in
// output pixels and is not shifted with the spans.
void SdlPainter::CoverageRows(Vector2 lo, Vector2 hi, float radius, float halfThickness, Color color, const SDL_Rect* covered) {
    // How far paint can get from the corner centres, with a pixel for the soft edge: a fill of
    // radius 10 reaches 11, and a stroke of thickness 4 on it reaches 13.
    const float reach = radius + std::max(halfThickness, 0.0f) + 1;
    if (OutsideClip(lo.x - reach, lo.y - reach, hi.x + reach, hi.y + reach)) return;
    Vector2 out = OutputSize();
    // A shape that only moved has the same spans, moved: it is measured once at its place within
    // a pixel (to 1/32 of one, which no eye sees) and shifted into place, so the cells of a
    // scrolling list are painted, not measured again every frame. A shape much larger than the
    // output is measured where it is, cut to the output.
    const float side = 2 * std::ceil(reach) + 2;
    if (hi.x - lo.x + side > 2 * out.x || hi.y - lo.y + side > 2 * out.y) {
        // The output size belongs in this key because the spans are cut to it, and the position
        // because they are not shifted. The leading 1, 2 or 3 keeps the three kinds of key apart
        // in the shared cache.
        m_KeyScratch.assign({1, out.x, out.y, lo.x, lo.y, hi.x, hi.y, radius, halfThickness});
        DrawSpans(m_Shapes->Get(m_KeyScratch,
                                [&](std::vector<CoverageSpan>& spans) {
                                    ShapeCoverage::MeasureRounded(lo, hi, radius, halfThickness, out, spans);
                                }),
                  color, 0, 0, covered);
        return;
    }
    auto grid = [](float v) { return std::round(v * PLACE_STEPS) / PLACE_STEPS; };
    // Both corners go onto the grid, so the size lands on it too and a moved shape yields exactly
    // equal key numbers. In steps of 1/32, 10.27 becomes 329/32 = 10.28125.
    lo = {grid(lo.x), grid(lo.y)};
    hi = {grid(hi.x), grid(hi.y)};
    const float margin = std::ceil(reach) + 1;
    // The shift is whole pixels, so only the fraction of the position reaches the key. With reach
    // 11 the margin is 12: a corner at 10.28125 gives shift -2 and place 12.28125, and one at
    // 50.28125 gives shift 38 and the same place, so both use the same spans.
    const int shiftX = static_cast<int>(std::floor(lo.x) - margin), shiftY = static_cast<int>(std::floor(lo.y) - margin);
    const Vector2 at{lo.x - static_cast<float>(shiftX), lo.y - static_cast<float>(shiftY)};
    const Vector2 size = hi - lo;
    m_KeyScratch.assign({3, at.x, at.y, size.x, size.y, radius, halfThickness});
    DrawSpans(m_Shapes->Get(m_KeyScratch,
                            [&](std::vector<CoverageSpan>& spans) {
                                // The limits end margin + 1 past the far corner, and the near
                                // corner sits at least margin from zero. Both are more than the
                                // reach, so nothing is cut and the spans fit wherever they are
                                // shifted.
                                ShapeCoverage::MeasureRounded(at, at + size, radius, halfThickness,
                                                              {at.x + size.x + margin + 1, at.y + size.y + margin + 1}, spans);
                            }),
              color, shiftX, shiftY, covered);
}

// Polygons are kept by their exact points, so one that moves is measured again, unlike the rounded
// shapes. It expects neighbouring duplicates to be gone, which FillPolygon sees to.
void SdlPainter::FillRows(const std::vector<Vector2>& poly, Color color) {
    if (poly.size() < 3) return;
    Vector2 low = poly[0], high = poly[0];
    for (Vector2 p : poly) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    if (OutsideClip(low.x, low.y, high.x, high.y)) return;
    Vector2 out = OutputSize();
    // The key grows with the polygon: a triangle takes 3 + 6 = 9 numbers. The output size is part
    // of it since the measuring is given that size.
    m_KeyScratch.assign({2, out.x, out.y});
    for (Vector2 p : poly) m_KeyScratch.insert(m_KeyScratch.end(), {p.x, p.y});
    DrawSpans(m_Shapes->Get(m_KeyScratch,
                            [&](std::vector<CoverageSpan>& spans) { ShapeCoverage::MeasurePolygon(poly, out, spans); }),
              color);
}

// Paints measured spans by giving each coverage level its own alpha. The covered box is used only
// by the canvas; the renderer path paints every span in full.
void SdlPainter::DrawSpans(const std::vector<CoverageSpan>& spans, Color color, int shiftX, int shiftY, const SDL_Rect* covered) {
    if (spans.empty()) return;
    SDL_Color levels[SPAN_LEVELS + 1];
    const SDL_Color rgb = ToSdl(color);
    // Slot 0 stays unset and is never drawn by the loop below, so the code counts on spans
    // carrying levels from 1 to SPAN_LEVELS.
    for (int lv = 1; lv <= SPAN_LEVELS; ++lv) {
        levels[lv] = rgb;
        // The alpha is scaled before it becomes a byte, so it is rounded once: a colour of alpha
        // 0.5 at half the levels gives the byte for 0.25.
        levels[lv].a = PixelBlend::ToByte(color.a * lv / SPAN_LEVELS);
    }
    if (m_Canvas) {
        SyncPixels();
        m_Canvas->FillSpans(spans, levels, shiftX, shiftY, covered);
        return;
    }
    // Emptied rather than rebuilt, so the lists keep their memory from one shape to the next.
    for (auto& rects : m_LevelRects) rects.clear();
    // Sorting the spans by level lets a whole level go out as one SDL call with one colour,
    // instead of a call for each span.
    for (const CoverageSpan& s : spans) m_LevelRects[static_cast<size_t>(s.level)].push_back({s.x + shiftX, s.y + shiftY, s.length, 1});
    MarkRendererUsed();
    for (int lv = 1; lv <= SPAN_LEVELS; ++lv) {
        const auto& rects = m_LevelRects[static_cast<size_t>(lv)];
        // A faint colour can round to alpha 0 at the low levels, and drawing those would change
        // nothing.
        if (rects.empty() || levels[lv].a == 0) continue;
        SDL_Color c = levels[lv];
        // An opaque fill replaces what is under it: the plain copy is much faster than blending.
        SDL_SetRenderDrawBlendMode(m_Renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(m_Renderer, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// The radius is held to half the shorter side so that the corner centres cannot cross. A 100 x 40
// rect asked for radius 50 gets 20, with centres {20, 20} and {80, 20}. The size test before it
// keeps the clamp's upper bound above zero.
void SdlPainter::FillRoundedRect(Rect rect, float radius, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    if (m_Software) {
        float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
        CoverageRows({rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + rect.h - r}, r, -1, color);
        return;
    }
    Submit(ShapeMesh::FillRoundedRect(rect, radius, color));
}

// Fills a shape of which a part will be painted over, leaving out that part when there is a
// canvas; the caller must paint it, as it keeps whatever was there. The covered rect is rounded
// inward, so partly covered pixels are still filled: x 2.4 with width 10 becomes columns 3 to 11.
void SdlPainter::FillRoundedRectUnder(Rect rect, float radius, Color color, Rect covered) {
    if (!m_Canvas || rect.w <= 0 || rect.h <= 0 || color.a <= 0) return FillRoundedRect(rect, radius, color);
    // Only a painter writing its own pixels leaves the covered ones alone.
    const SDL_Rect box{static_cast<int>(std::ceil(covered.x)), static_cast<int>(std::ceil(covered.y)),
                       static_cast<int>(std::floor(covered.x + covered.w)) - static_cast<int>(std::ceil(covered.x)),
                       static_cast<int>(std::floor(covered.y + covered.h)) - static_cast<int>(std::ceil(covered.y))};
    float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
    CoverageRows({rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + rect.h - r}, r, -1, color, &box);
}

// Half the thickness goes to CoverageRows, and the thickness test keeps it above zero, so it
// cannot be taken for the -1 that marks a fill.
void SdlPainter::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || thickness <= 0 || color.a <= 0) return;
    if (m_Software) {
        float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
        CoverageRows({rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + rect.h - r}, r, thickness / 2, color);
        return;
    }
    Submit(ShapeMesh::StrokeRoundedRect(rect, radius, thickness, color));
}

// With both corner centres at one point, the rounded rectangle shrinks to a circle and shares its
// measuring and cache.
void SdlPainter::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    if (m_Software) {
        CoverageRows(center, center, radius, -1, color);
        return;
    }
    Submit(ShapeMesh::FillCircle(center, radius, color));
}

void SdlPainter::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    if (radius <= 0 || thickness <= 0 || color.a <= 0) return;
    if (m_Software) {
        CoverageRows(center, center, radius, thickness / 2, color);
        return;
    }
    Submit(ShapeMesh::StrokeCircle(center, radius, thickness, color));
}

// Points closer than 1e-4 to the last one kept are dropped, and so are closing points that repeat
// the first: a square given as five points, ending where it began, leaves four. The count is
// tested again afterwards, since what is left may no longer be a polygon.
void SdlPainter::FillPolygon(const std::vector<Vector2>& input, Color color) {
    if (color.a <= 0) return;
    std::vector<Vector2> pts;
    for (Vector2 p : input)
        if (pts.empty() || (p - pts.back()).Length() > 1e-4f) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).Length() <= 1e-4f) pts.pop_back();
    if (pts.size() < 3) return;
    if (m_Software) {
        FillRows(pts, color);
        return;
    }
    Submit(ShapeMesh::FillPolygon(pts, color));
}

// Recognises two triangles forming an upright rectangle whose colour changes only from top to
// bottom, and fills it row by row. False means nothing was drawn and the caller must draw the
// triangles itself.
bool SdlPainter::GradientRectByRows(const std::vector<Vertex>& v) {
    if (v.size() != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    // At least a pixel each way also means that no vertex can count as both top and bottom below.
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    Color top{}, bottom{};
    bool haveTop = false, haveBottom = false;
    for (const Vertex& p : v) {
        // Exact comparison works here because the four limits were taken unchanged from these same
        // vertices.
        bool left = p.position.x == x0, right = p.position.x == x1, high = p.position.y == y0, low = p.position.y == y1;
        if (!(left || right) || !(high || low)) return false;  // not a corner
        Color& slot = high ? top : bottom;
        bool& have = high ? haveTop : haveBottom;
        // Both ends of an edge must have the same colour, so a gradient running sideways is turned
        // down. Both slots end up filled, as some vertex always holds the smallest y and some
        // vertex the largest.
        if (have && !(slot == p.color)) return false;
        slot = p.color;
        have = true;
    }
    // The two triangles must cover the whole rectangle: they share a diagonal.
    auto area = [&](int i) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    };
    // In a 10 x 4 rectangle each triangle must measure 20, give or take half a pixel. One with two
    // vertices on the same corner measures 0 and is turned down.
    float full = (x1 - x0) * (y1 - y0);
    if (std::fabs(area(0) - full / 2) > 0.5f || std::fabs(area(3) - full / 2) > 0.5f) return false;
    Vector2 out = OutputSize();
    // A row belongs when its centre lies from y0 up to, but not including, y1: 2.3 to 5.5 gives
    // rows 2, 3 and 4. Rectangles that meet at an edge therefore neither share a row nor leave a
    // gap.
    int r0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f))), r1 = std::min(static_cast<int>(out.y), static_cast<int>(std::ceil(y1 - 0.5f)));
    int c0 = static_cast<int>(std::ceil(x0 - 0.5f)), c1 = static_cast<int>(std::ceil(x1 - 0.5f));
    bool opaque = top.a >= 1 && bottom.a >= 1;
    if (m_Canvas) {
        SyncPixels();
        // The colour is taken at the row's centre: over a height of 4 the rows sit at 0.125,
        // 0.375, 0.625 and 0.875 of the way down.
        for (int y = r0; y < r1; ++y) m_Canvas->FillSpan(y, c0, c1, ToSdl(Lerp(top, bottom, Clamp01((y + 0.5f - y0) / (y1 - y0)))));
        return true;
    }
    MarkRendererUsed();
    // When both ends are opaque every colour between them is too, so the rows can be copied
    // without blending.
    SDL_SetRenderDrawBlendMode(m_Renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int y = r0; y < r1; ++y) {
        SDL_Color c = ToSdl(Lerp(top, bottom, Clamp01((y + 0.5f - y0) / (y1 - y0))));
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_Rect row{c0, y, c1 - c0, 1};
        SDL_RenderFillRect(m_Renderer, &row);
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// Vertices beyond the last full triangle are ignored, so 8 vertices draw two triangles. The
// row-by-row path is tried only for untextured shapes on a software renderer.
void SdlPainter::FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture) {
    if (vertices.size() < 3) return;
    if (m_Software && !texture && GradientRectByRows(vertices)) return;
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size() - vertices.size() % 3);
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) v.push_back(V(vertices[i + k].position, vertices[i + k].color, vertices[i + k].uv));
    Submit(v, texture ? m_Sprites->Texture(*texture) : nullptr);
}

// Draws a dome from its kept image. False means nothing was drawn, and DrawPressedDome then falls
// back to a mesh.
bool SdlPainter::DrawCachedDome(Vector2 center, float radius, Color base, float light, float sunk) {
    const DomeCache::Image* image = m_Domes->Get(radius, base, light, sunk);
    if (!image) return false;
    // Transparency is applied at the copy, through the tint or the texture's alpha mod, while the
    // tint's white leaves the image's own colours alone.
    const Uint8 alpha = ToSdl(base).a;
    // Whole pixels on the software renderer (its copies are exact there); a GPU places and
    // filters the picture smoothly, so a sliding bubble glides instead of stepping.
    float x = center.x - image->centre, y = center.y - image->centre;
    if (m_Software) {
        x = std::round(x);
        y = std::round(y);
    }
    if (m_Canvas && image->picture) {
        SyncPixels();
        m_Canvas->Blit(*image->picture, static_cast<int>(x), static_cast<int>(y), SDL_Color{255, 255, 255, alpha});
        return true;
    }
    if (!image->texture) return false;
    SDL_SetTextureAlphaMod(image->texture, alpha);
    SDL_FRect dst{x, y, static_cast<float>(image->size), static_cast<float>(image->size)};
    SDL_Rect box{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), image->size + 2, image->size + 2};
    MarkRendererUsed(&box);
    SDL_RenderCopyF(m_Renderer, image->texture, nullptr, &dst);
    return true;
}

void SdlPainter::DrawDome(Vector2 center, float radius, Color base, float light) {
    DrawPressedDome(center, radius, base, light, 0);
}

// A dome that is not pressed comes through here as well, with sunk at 0, so both kinds share one
// cache and one fallback.
void SdlPainter::DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) {
    if (radius <= 0 || base.a <= 0) return;
    if (!DrawCachedDome(center, radius, base, light, sunk)) Submit(ShapeMesh::Dome(center, radius, base, light, sunk));
}

std::string SdlPainter::FindFontFile(bool bold) { return FontLibrary::FindFontFile(bold); }

// Answered by asking for one font, size 16 bold, so a first call may open it; the regular weight
// is not tried.
bool SdlPainter::HasFont() const { return m_Fonts->Font(16, true) != nullptr; }

void SdlPainter::DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color, TextAlign align,
                          bool bold) {
    DrawTextAtScale(utf8, position, pixelSize, 1, color, align, bold);
}

// The text is set at pixelSize and its picture is then scaled, so a growing or shrinking label
// reuses the kept run instead of needing a font at every size.
void SdlPainter::DrawScaledText(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                                TextAlign align, bool bold) {
    if (scale <= 0) return;
    DrawTextAtScale(utf8, position, pixelSize, scale, color, align, bold);
}

// Walks the lines of a text and hands each one's run, place and final size to the callback.
// Drawing and TextBox both go through it, which is what keeps the box and the drawn text in step.
// A line without a run is passed over but still takes up its height.
template <class Each>
void SdlPainter::EachTextLine(const std::string& utf8, Vector2 position, float pixelSize, float scale, TextAlign align,
                              bool bold, Each&& each) {
    const int px = FontLibrary::PixelSize(pixelSize);
    const std::vector<std::string> lines = SplitLines(utf8);
    // The font is asked for only to set a line not kept yet, or to space lines: a screen showing
    // more sizes than are kept open does not open them again every frame.
    const float lineSkip = lines.size() > 1 ? static_cast<float>(m_Fonts->LineSkip(pixelSize, bold)) * scale : 0;
    float y = position.y;
    for (const std::string& line : lines) {
        const TextCache::Run* run = m_Texts->Find(line, px, bold);
        if (!run) run = m_Texts->Get(line, px, bold, m_Fonts->Font(pixelSize, bold));
        if (run) {
            // Alignment below uses this rounded size, so scaled text stays on its anchor: a run
            // 101 wide at scale 0.5 becomes 51, and centred on x 100 it starts at 74.5.
            const int w = scale == 1 ? run->width : static_cast<int>(std::lround(run->width * scale));
            const int h = scale == 1 ? run->height : static_cast<int>(std::lround(run->height * scale));
            float x = position.x;
            if (align == TextAlign::Center) x -= w / 2.0f;
            if (align == TextAlign::Right) x -= static_cast<float>(w);
            each(*run, x, y, w, h);
        }
        // The position advances unrounded and the callbacks round each line by itself, so rounding
        // errors do not add up down a long text.
        y += lineSkip;
    }
}

void SdlPainter::DrawTextAtScale(const std::string& utf8, Vector2 position, float pixelSize, float scale, Color color,
                                 TextAlign align, bool bold) {
    if (utf8.empty() || color.a <= 0 || pixelSize <= 0) return;
    SDL_Color c = ToSdl(color);
    EachTextLine(utf8, position, pixelSize, scale, align, bold, [&](const TextCache::Run& run, float x, float y, int w, int h) {
        if (m_Canvas && (run.coverage || run.picture) && w > 0 && h > 0) {
            SyncPixels();
            const int left = static_cast<int>(std::round(x)), top = static_cast<int>(std::round(y));
            // At its own size a run is copied pixel for pixel; only a scaled one pays for a
            // stretched picture, made anew for each draw.
            if (w == run.width && h == run.height) {
                if (run.coverage) m_Canvas->Blit(*run.coverage, left, top, c);
                else m_Canvas->Blit(*run.picture, left, top, c);
            } else {
                // The stretch works on 32-bit pixels, so a coverage run is expanded first. The
                // colour is applied afterwards by the blit, and a stretch that fails leaves this
                // line undrawn.
                auto scaled = run.coverage ? Stretched(run.coverage->ExpandedPixels().data(), run.width, run.height, w, h)
                                           : Stretched(run.picture->argb.data(), run.width, run.height, w, h);
                if (scaled) m_Canvas->Blit(*scaled, left, top, c);
            }
        } else if (run.texture) {
            // The mods stay on the texture, which is kept and shared by every colour this run is
            // drawn in, so they are set before each copy.
            SDL_SetTextureColorMod(run.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(run.texture, c.a);
            SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
            SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
            MarkRendererUsed(&box);
            SDL_RenderCopyF(m_Renderer, run.texture, nullptr, &dst);
        }
    });
}

// Finds the box around all lines as they would be drawn. Lines not yet in the text cache are
// fetched into it on the way, and a text with no runs gives an empty rect.
Rect SdlPainter::TextBox(const std::string& utf8, Vector2 position, float pixelSize, float scale, TextAlign align,
                         bool bold) {
    if (utf8.empty() || pixelSize <= 0 || scale <= 0) return {};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    EachTextLine(utf8, position, pixelSize, scale, align, bold, [&](const TextCache::Run&, float x, float y, int w, int h) {
        // Put where the line's corner rounds to.
        const float left = std::round(x), top = std::round(y);
        // The first line replaces the zeros instead of joining them; otherwise every box would
        // stretch to the origin. Lines of 30 x 16 at {10, 20} and 20 x 16 at {14, 36} give {10,
        // 20, 30, 32}.
        x0 = any ? std::min(x0, left) : left, y0 = any ? std::min(y0, top) : top;
        x1 = any ? std::max(x1, left + w) : left + w, y1 = any ? std::max(y1, top + h) : top + h;
        any = true;
    });
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 SdlPainter::MeasureText(const std::string& utf8, float pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return {};
    // Doubling the size leaves room for the weight: 16 regular gives 32, 16 bold 33 and 17 regular
    // 34. The colon ends the number, so a text that starts with a digit cannot be mistaken for
    // part of it.
    std::string key = std::to_string(FontLibrary::PixelSize(pixelSize) * 2 + (bold ? 1 : 0)) + ':' + utf8;
    if (auto kept = m_Measured.find(key); kept != m_Measured.end()) return kept->second;
    TTF_Font* font = m_Fonts->Font(pixelSize, bold);
    if (!font) {
        // No font: a fair guess keeps layouts sane.
        size_t longest = 0;
        auto lines = SplitLines(utf8);
        for (auto& l : lines) longest = std::max(longest, l.size());
        // The guess is not kept, so the text is measured properly once a font is there. Length
        // counts bytes, not letters: "abc" at size 20 gives 33 x 24.
        return {0.55f * pixelSize * longest, 1.2f * pixelSize * lines.size()};
    }
    auto lines = SplitLines(utf8);
    int widest = 0;
    for (auto& line : lines) {
        int w = 0, h = 0;
        // An empty line, or one SDL_ttf cannot measure, adds no width but still counts in the
        // height.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // Every line but one adds a full skip, and one adds only the font's height: three lines with
    // skip 20 and height 18 make 58.
    float height = static_cast<float>(TTF_FontLineSkip(font)) * (lines.size() - 1) + TTF_FontHeight(font);
    if (m_Measured.size() >= MEASURE_CACHE_LIMIT) m_Measured.clear();  // a counting number never grows it for long
    // Stored after the clearing, so the map never holds more than the limit. The key is moved only
    // here, at its last use.
    return m_Measured[std::move(key)] = Vector2{static_cast<float>(widest), height};
}

// Tries the cheapest fitting way first: the sprite's own pixels, a large picture scaled while
// copying, a kept copy, a turn by the canvas, and last the renderer's texture. Each step that
// cannot serve falls through to the next, so every earlier one must return once it has drawn.
void SdlPainter::DrawSprite(const Sprite& sprite, Rect destination, Color tint, float rotationDegrees) {
    if (destination.w == 0 || destination.h == 0 || tint.a <= 0) return;
    SDL_Color c = ToSdl(tint);
    int flip = SDL_FLIP_NONE;
    // A negative size asks for a mirrored picture: x 100 with width -40 becomes x 60 with width
    // 40, flipped. The corner must move before the sign is dropped.
    if (destination.w < 0) {
        destination.x += destination.w;
        destination.w = -destination.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (destination.h < 0) {
        destination.y += destination.h;
        destination.h = -destination.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
    if (m_Canvas && rotationDegrees == 0 && flip == SDL_FLIP_NONE) {
        // A copy lands where the renderer would put it: the corner cut toward zero.
        SnapToOwnSize(sprite, dst);
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        const bool native = w == sprite.width && h == sprite.height;
        if (OpaqueAtOwnSize(sprite, dst)) {
            // An opaque picture (a backdrop) is copied from its own pixels: no second copy is kept.
            SyncPixels();
            m_Canvas->BlitOpaqueRgba(sprite.pixels.data(), w, h, static_cast<int>(dst.x), static_cast<int>(dst.y), c);
            return;
        }
        if (!native && SpriteCache::Large(w, h)) {
            // A large picture off its own size (a board's squash asks for a new size every frame)
            // is scaled as it is copied, on the pixels a resized copy would cover: it keeps no
            // copy at another size and no texture.
            if (const PixelPicture* whole = m_Sprites->Picture(sprite)) {
                SyncPixels();
                // Centre and size come from the whole-pixel box, so the edges fall on pixel
                // borders: left 10 and width 101 give centre 60.5, covering 10 to 111.
                const int left = static_cast<int>(dst.x), top = static_cast<int>(dst.y);
                m_Canvas->BlitTurned(*whole, left + w / 2.0f, top + h / 2.0f, static_cast<float>(w), static_cast<float>(h), 0, c);
                return;
            }
        }
        // Stays null when the cache has nothing to give or a side was cut to 0, as a width of 0.6
        // is; the texture path below then draws it.
        const PixelPicture* picture = nullptr;
        if (native) picture = m_Sprites->Picture(sprite);
        else if (w > 0 && h > 0) picture = m_Sprites->Resized(sprite, w, h);
        if (picture) {
            SyncPixels();
            m_Canvas->Blit(*picture, static_cast<int>(dst.x), static_cast<int>(dst.y), c);
            return;
        }
    }
    // Turned, at its size or smaller: the pixel writer's own smooth turn. (Stretched larger, the
    // renderer's copy keeps the picture's edges crisp.)
    if (m_Canvas && flip == SDL_FLIP_NONE && rotationDegrees != 0 && dst.w <= sprite.width + 0.5f &&
        dst.h <= sprite.height + 0.5f && DrawTurnedPicture(sprite, dst.x, dst.y, dst.w, dst.h, rotationDegrees, c))
        return;
    SDL_Texture* texture = m_Sprites->Texture(sprite);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // A turned copy reaches as far as its diagonal from the centre.
    float reach = rotationDegrees == 0 ? 0 : std::sqrt(dst.w * dst.w + dst.h * dst.h) / 2;
    // The box must hold the picture at any angle. A turned 30 x 40 picture has a diagonal of 50,
    // so it reaches 25 each way from the centre. The null centre given to SDL below turns it about
    // the middle of dst, the same point used here.
    float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
    float hx = std::max(dst.w / 2, reach), hy = std::max(dst.h / 2, reach);
    SDL_Rect box{static_cast<int>(std::floor(cx - hx)) - 1, static_cast<int>(std::floor(cy - hy)) - 1,
                 static_cast<int>(std::ceil(2 * hx)) + 3, static_cast<int>(std::ceil(2 * hy)) + 3};
    MarkRendererUsed(&box);
    // The software renderer's turning copy goes through scratch surfaces even for no turn at all.
    if (rotationDegrees == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(m_Renderer, texture, nullptr, &dst);
    else SDL_RenderCopyExF(m_Renderer, texture, nullptr, &dst, rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Tells whether DrawShadedSprite can shade this picture during a plain copy. The snap and the test
// are the ones DrawSprite uses, so both agree on what counts as own size; mirrored and turned
// pictures are refused.
bool SdlPainter::ShadesAsCopied(const Sprite& sprite, Rect destination, float rotationDegrees) const {
    if (!m_Canvas || rotationDegrees != 0 || destination.w <= 0 || destination.h <= 0) return false;
    SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
    SnapToOwnSize(sprite, dst);
    return OpaqueAtOwnSize(sprite, dst);
}

void SdlPainter::DrawShadedSprite(const Sprite& sprite, Rect destination, Color shade, float alpha, float rotationDegrees) {
    const Color tint(1, 1, 1, alpha);
    if (tint.a <= 0) return;
    // Anything but a plain opaque copy on the canvas is left to the base class.
    if (!ShadesAsCopied(sprite, destination, rotationDegrees)) {
        Painter::DrawShadedSprite(sprite, destination, shade, alpha, rotationDegrees);
        return;
    }
    SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
    SnapToOwnSize(sprite, dst);
    // The table lives only for this call, and the blit is given its address, so it must stay in
    // scope until the copy is done.
    const ShadeTable table(shade);
    SyncPixels();
    m_Canvas->BlitOpaqueRgba(sprite.pixels.data(), sprite.width, sprite.height, static_cast<int>(dst.x),
                             static_cast<int>(dst.y), ToSdl(tint), &table);
}

// Turns a picture on the canvas about the centre of its box. False means no picture was available
// and nothing was drawn, so DrawSprite goes on to the texture.
bool SdlPainter::DrawTurnedPicture(const Sprite& sprite, float x, float y, float w, float h, float degrees, SDL_Color tint) {
    // Shrunk first by the smooth resize (kept per size), so a small copy of a big picture is not
    // grainy; turning then samples close to one picture pixel per output pixel.
    const int shrunkW = static_cast<int>(std::lround(w)), shrunkH = static_cast<int>(std::lround(h));
    // Neither side may grow and at least one must shrink: 128 x 128 drawn at 32 x 32 turns a 32 x
    // 32 copy, while 128.4 rounds to 128 and turns the full picture.
    const bool shrink = shrunkW > 0 && shrunkH > 0 && shrunkW <= sprite.width && shrunkH <= sprite.height &&
                        (shrunkW < sprite.width || shrunkH < sprite.height);
    const PixelPicture* picture = shrink ? m_Sprites->Resized(sprite, shrunkW, shrunkH) : m_Sprites->Picture(sprite);
    if (!picture) return false;
    SyncPixels();
    // The unrounded size is passed on, so a picture that turns while it shrinks does not jump from
    // one whole size to the next.
    m_Canvas->BlitTurned(*picture, x + w / 2, y + h / 2, w, h, degrees, tint);
    return true;
}

// Runs the callback on a temporary painter over its own surface and returns the result as a new
// sprite. The result is null when this painter has no canvas, a side is not positive, or the
// surface, the renderer or the layer's canvas could not be had. The callback must not keep the
// painter it is given.
SpritePtr SdlPainter::PaintPicture(const std::string& name, int width, int height,
                                   const std::function<void(Painter&)>& paint) {
    if (!m_Canvas || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::shared_ptr<Sprite> sprite;
    if (renderer) {
        {
            // A fresh surface is all zero: transparent, so the shapes land premultiplied on it.
            SdlPainter layer(renderer, surface);
            if (layer.WritesPixels()) {
                paint(layer);
                // The rows are read straight from the surface below, so draws still in the
                // renderer's queue would be missing from the sprite.
                layer.SyncPixels();  // everything the renderer still holds, written
                sprite = std::make_shared<Sprite>();
            }
        }
        if (sprite) {
            sprite->name = name;
            sprite->width = width;
            sprite->height = height;
            sprite->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            for (int row = 0; row < height; ++row) {
                // Rows are found through the pitch in bytes, since SDL may pad them beyond width *
                // 4; the sprite's own rows are packed without gaps.
                const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch);
                for (int col = 0; col < width; ++col)
                    sprite->pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)] =
                        PixelBlend::StraightRgba(src[col]);
            }
        }
        // The inner scope has ended by now, so the layer and its caches let go before their
        // renderer is destroyed. The surface goes last, because the renderer draws into it.
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return sprite;
}

void SdlPainter::ApplyClip() {
    if (m_Clips.empty()) {
        if (m_Canvas) m_Canvas->ClearClip();
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const Rect& r = m_Clips.back();
    // Rounded outward, so pixels the clip only partly covers can still be painted: x 2.4 with
    // width 10 becomes columns 2 to 12.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  std::max(0, static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(std::floor(r.x))),
                  std::max(0, static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(std::floor(r.y)))};
    if (m_Canvas) m_Canvas->SetClip(clip.x, clip.y, clip.x + clip.w, clip.y + clip.h);
    if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};  // nothing shows; SDL reads an empty rect as no clip
    SDL_RenderSetClipRect(m_Renderer, &clip);
}

// Every call adds one entry, even when the new rect shows nothing, so each PushClip needs its own
// PopClip.
void SdlPainter::PushClip(Rect rect) {
    // A nested clip never shows more than the one around it.
    if (!m_Clips.empty()) {
        const Rect& o = m_Clips.back();
        float x0 = std::max(rect.x, o.x), y0 = std::max(rect.y, o.y);
        float x1 = std::min(rect.x + rect.w, o.x + o.w), y1 = std::min(rect.y + rect.h, o.y + o.h);
        // Inside {0, 0, 100, 100}, a clip of {80, 90, 50, 50} is cut to {80, 90, 20, 10}. Rects
        // that do not meet would give a negative size, which becomes 0 and hides everything.
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_Clips.push_back(rect);
    ApplyClip();
}

// Brings back the clip that was in force before the last push. With nothing pushed it only applies
// the unclipped state again.
void SdlPainter::PopClip() {
    if (!m_Clips.empty()) m_Clips.pop_back();
    ApplyClip();
}
