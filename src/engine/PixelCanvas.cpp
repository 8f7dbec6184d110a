#include "engine/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/AlphaPicture.h"
#include "engine/PixelBlend.h"
#include "engine/PixelPicture.h"
#include "engine/ShadeTable.h"

using namespace PixelBlend;

namespace {
// a weighed toward b by w/256 (w 0..255), every byte at once: two bytes per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t alphaGreen = ((a >> 8 & 0xFF00FFu) * keep + (b >> 8 & 0xFF00FFu) * w) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

inline uint32_t PixelOf(const PixelPicture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return 0;
    return picture.argb[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
}

// The four picture pixels around the 16.16 point (u, v) and how far it lies toward the right and
// lower ones, in 1/256 (rounded, so a point on a pixel centre is that pixel alone).
struct Taps {
    uint32_t p00, p10, p01, p11, fx, fy;
};
inline Taps TapsAt(const PixelPicture& picture, int32_t u, int32_t v) {
    const int32_t ur = u + 0x80, vr = v + 0x80;
    const int ix = ur >> 16, iy = vr >> 16;
    Taps t;
    t.fx = static_cast<uint32_t>(ur >> 8) & 0xFFu;
    t.fy = static_cast<uint32_t>(vr >> 8) & 0xFFu;
    if (ix >= 0 && iy >= 0 && ix + 1 < picture.width && iy + 1 < picture.height) {
        const uint32_t* at = picture.argb.data() + static_cast<size_t>(iy) * static_cast<size_t>(picture.width) + static_cast<size_t>(ix);
        t.p00 = at[0], t.p10 = at[1], t.p01 = at[picture.width], t.p11 = at[picture.width + 1];
    } else {
        t.p00 = PixelOf(picture, ix, iy), t.p10 = PixelOf(picture, ix + 1, iy);
        t.p01 = PixelOf(picture, ix, iy + 1), t.p11 = PixelOf(picture, ix + 1, iy + 1);
    }
    return t;
}

#ifdef __SSE2__
// As Mix, on 16-bit lanes.
inline __m128i Mix8(__m128i a, __m128i b, __m128i w) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, w)), 8);
}
// Two output pixels from their four picture pixels each (`upper`: the top two of the first, then
// of the second; `lower` the bottom ones), with weights [fx, fx, fx, fx] and [fy, ...] of the
// first then the second as 16-bit lanes: exactly as Mix, down each column first, then across.
// 16-bit lanes out.
inline __m128i MixPair(__m128i upper, __m128i lower, __m128i fx, __m128i fy) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i fyA = _mm_unpacklo_epi64(fy, fy), fyB = _mm_unpackhi_epi64(fy, fy);
    const __m128i downA = Mix8(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero), fyA);
    const __m128i downB = Mix8(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero), fyB);
    return Mix8(_mm_unpacklo_epi64(downA, downB), _mm_unpackhi_epi64(downA, downB), fx);
}
// The two neighbouring pixels at `a` and the two at `b`, in one register.
inline __m128i TwoPairs(const uint32_t* a, const uint32_t* b) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
}
inline bool AllZero(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xFFFF; }
// Four pixels' 8-bit weights (one per 32-bit lane) as 16-bit lanes, four to a pixel: the first
// two pixels', then the last two's.
inline void Spread(__m128i f, __m128i& first, __m128i& last) {
    f = _mm_or_si128(f, _mm_slli_epi32(f, 16));
    first = _mm_unpacklo_epi32(f, f);
    last = _mm_unpackhi_epi32(f, f);
}
#endif

inline int32_t Fixed(float v) { return static_cast<int32_t>(std::lround(v * 65536.0f)); }

// Narrows [from, to) to the x for which lo < start + step * x < hi (give or take a pixel; the
// samples out there are transparent anyway).
void Narrow(float start, float step, float lo, float hi, int& from, int& to) {
    if (std::fabs(step) < 1e-6f) {
        if (!(start > lo && start < hi)) to = from;
        return;
    }
    float a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    if (a > static_cast<float>(to) || b < static_cast<float>(from)) {
        to = from;
        return;
    }
    // Cut to [from, to] before becoming whole numbers: a step close to 0 gives far-off bounds.
    from = std::max(from, static_cast<int>(std::floor(std::max(a, static_cast<float>(from)))));
    to = std::min(to, static_cast<int>(std::ceil(std::min(b, static_cast<float>(to)))) + 1);
}
}  // namespace

bool PixelCanvas::Takes(const SDL_Surface* surface) {
    return surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface);
}

PixelCanvas::PixelCanvas(SDL_Surface* surface)
    : m_Surface(surface), m_Written(surface->w, surface->h) {
    ClearClip();
}

void PixelCanvas::ClearClip() {
    m_Clip[0] = 0, m_Clip[1] = 0, m_Clip[2] = m_Surface->w, m_Clip[3] = m_Surface->h;
}

void PixelCanvas::SetClip(int x0, int y0, int x1, int y1) {
    ClearClip();
    m_Clip[0] = std::max(m_Clip[0], x0);
    m_Clip[1] = std::max(m_Clip[1], y0);
    m_Clip[2] = std::min(m_Clip[2], x1);
    m_Clip[3] = std::min(m_Clip[3], y1);
}

void PixelCanvas::Grow(int x0, int y0, int x1, int y1) { m_Written.Add(x0, y0, x1, y1); }

void PixelCanvas::MarkWritten(int x0, int y0, int x1, int y1) { Grow(x0, y0, x1, y1); }

void PixelCanvas::TakeWritten(WrittenRows& rows) {
    if (rows.width() != m_Written.width() || rows.height() != m_Written.height()) rows = WrittenRows(width(), height());
    rows.Reset();
    std::swap(rows, m_Written);
}

void PixelCanvas::Clear(SDL_Color c) {
    uint32_t pixel = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
    Grow(0, 0, m_Surface->w, m_Surface->h);
    for (int y = 0; y < m_Surface->h; ++y) std::fill_n(Row(y), m_Surface->w, pixel);
}

void PixelCanvas::FillSpan(int y, int x0, int x1, SDL_Color c) {
    PaintSpan(y, x0, x1, c);
    if (x1 > x0) NoteRow(y, x0, x1);
}

void PixelCanvas::PaintSpan(int y, int& x0, int& x1, SDL_Color c) {
    if (c.a == 0 || y < m_Clip[1] || y >= m_Clip[3]) {
        x1 = x0;
        return;
    }
    x0 = std::max(x0, m_Clip[0]);
    x1 = std::min(x1, m_Clip[2]);
    if (x1 <= x0) return;
    uint32_t* row = Row(y) + x0;
    int n = x1 - x0;
    if (c.a == 255) {
        std::fill_n(row, n, 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b));
        return;
    }
    // Blended like the renderer's own fills: the colour weighted by its alpha over what is there.
    OverFill(row, (uint32_t(c.a) << 24) | (Div255(c.r * c.a) << 16) | (Div255(c.g * c.a) << 8) | Div255(c.b * c.a), n);
}

void PixelCanvas::FillSpans(const std::vector<CoverageSpan>& spans, const SDL_Color* levels, int shiftX, int shiftY,
                            const SDL_Rect* skipped) {
    const bool skips = skipped && skipped->w > 0 && skipped->h > 0;
    const int skipX0 = skips ? skipped->x : 0, skipX1 = skips ? skipped->x + skipped->w : 0;
    const int skipY0 = skips ? skipped->y : 0, skipY1 = skips ? skipped->y + skipped->h : 0;
    // Spans come row by row, top down: only the rows inside the clip are looked at, and each
    // row's written pixels are noted once, from its first to its last.
    int rowY = -1, rowX0 = 0, rowX1 = 0;  // no row yet (the clip starts at row 0 or below)
    auto paint = [&](int y, int x0, int x1, SDL_Color c) {
        PaintSpan(y, x0, x1, c);
        if (x1 <= x0) return;
        if (y != rowY) {
            if (rowY >= 0) NoteRow(rowY, rowX0, rowX1);
            rowY = y, rowX0 = x0, rowX1 = x1;
        }
        rowX0 = std::min(rowX0, x0);
        rowX1 = std::max(rowX1, x1);
    };
    auto s = std::partition_point(spans.begin(), spans.end(), [&](const CoverageSpan& span) { return span.y + shiftY < m_Clip[1]; });
    for (; s != spans.end() && s->y + shiftY < m_Clip[3]; ++s) {
        const int y = s->y + shiftY, x0 = s->x + shiftX, x1 = x0 + s->length;
        if (!skips || y < skipY0 || y >= skipY1 || x1 <= skipX0 || x0 >= skipX1) {
            paint(y, x0, x1, levels[s->level]);
            continue;
        }
        paint(y, x0, skipX0, levels[s->level]);  // (nothing when the span starts inside)
        paint(y, skipX1, x1, levels[s->level]);
    }
    if (rowY >= 0) NoteRow(rowY, rowX0, rowX1);
}

void PixelCanvas::Blit(const PixelPicture& picture, int x, int y, SDL_Color mod) {
    BlitRows(picture.rows, picture.width, picture.height, x, y, mod,
             [&](int sy, int, int) { return picture.argb.data() + static_cast<size_t>(sy) * picture.width; });
}

void PixelCanvas::Blit(const AlphaPicture& picture, int x, int y, SDL_Color mod) {
    m_AlphaRow.resize(static_cast<size_t>(picture.width));
    BlitRows(picture.rows, picture.width, picture.height, x, y, mod, [&](int sy, int from, int to) {
        picture.Expand(sy, from, to, m_AlphaRow.data());
        return static_cast<const uint32_t*>(m_AlphaRow.data());
    });
}

template <class RowPixels>
void PixelCanvas::BlitRows(const std::vector<PixelPicture::Row>& rows, int width, int height, int x, int y,
                           SDL_Color mod, RowPixels&& rowPixels) {
    if (mod.a == 0) return;
    // The renderer tints a copy by scaling its colour and alpha, then weighs the colour by that
    // alpha: on premultiplied pixels, one scale per byte.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const unsigned tint[4] = {Div255(mod.b * mod.a), Div255(mod.g * mod.a), Div255(mod.r * mod.a), mod.a};
    const int y0 = std::max(y, m_Clip[1]), y1 = std::min(y + height, m_Clip[3]);
    Grow(std::max(x, m_Clip[0]), y0, std::min(x + width, m_Clip[2]), y1);
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = dy - y;
        const PixelPicture::Row& row = rows[static_cast<size_t>(sy)];
        const int from = std::max(row.first, m_Clip[0] - x), to = std::min(row.last, m_Clip[2] - x);
        if (to <= from) continue;
        const uint32_t* src = rowPixels(sy, from, to);
        uint32_t* line = Row(dy);
        if (!plain) {
            OverRow(line + (x + from), src + from, to - from, tint);
            continue;
        }
        // Untinted: the opaque middle is a straight copy, only the rest is blended.
        const int solidFrom = std::clamp(row.opaqueFrom, from, to), solidTo = std::clamp(row.opaqueTo, solidFrom, to);
        OverRow(line + (x + from), src + from, solidFrom - from, nullptr);
        std::copy(src + solidFrom, src + solidTo, line + (x + solidFrom));
        OverRow(line + (x + solidTo), src + solidTo, to - solidTo, nullptr);
    }
}

void PixelCanvas::BlitOpaqueRgba(const uint32_t* rgba, int w, int h, int x, int y, SDL_Color mod,
                                 const ShadeTable* shade) {
    if (mod.a == 0) return;
    // Opaque pixels are their own premultiplied form, the bytes turned from RGBA to ARGB: the
    // copy is Blit's exactly.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const unsigned tint[4] = {Div255(mod.b * mod.a), Div255(mod.g * mod.a), Div255(mod.r * mod.a), mod.a};
    const int y0 = std::max(y, m_Clip[1]), y1 = std::min(y + h, m_Clip[3]);
    const int from = std::max(0, m_Clip[0] - x), to = std::min(w, m_Clip[2] - x);
    if (to <= from || y1 <= y0) return;
    Grow(x + from, y0, x + to, y1);
    if (!plain) m_RowScratch.resize(static_cast<size_t>(to - from));
    for (int dy = y0; dy < y1; ++dy) {
        const uint32_t* src = rgba + static_cast<size_t>(dy - y) * w + from;
        uint32_t* out = plain ? Row(dy) + (x + from) : m_RowScratch.data();
        if (shade)
            shade->ArgbRow(src, out, to - from);
        else
            for (int i = 0; i < to - from; ++i) out[i] = (src[i] >> 8) | (src[i] << 24);
        if (!plain) OverRow(Row(dy) + (x + from), m_RowScratch.data(), to - from, tint);
    }
}

void PixelCanvas::BlitTurned(const PixelPicture& picture, float centerX, float centerY, float width, float height,
                             float degrees, SDL_Color mod) {
    if (mod.a == 0 || picture.width <= 0 || picture.height <= 0 || !(width > 0) || !(height > 0) ||
        !std::isfinite(degrees) || !std::isfinite(centerX) || !std::isfinite(centerY))
        return;
    const float turn = degrees * std::numbers::pi_v<float> / 180.f;
    const float cosine = std::cos(turn), sine = std::sin(turn);
    const float scaleX = static_cast<float>(picture.width) / width, scaleY = static_cast<float>(picture.height) / height;
    // Only the ring where the picture shows, a pixel and a half wider each way for the sampling.
    const float outer = picture.reach / std::min(scaleX, scaleY) + 1.5f;
    const float inner = picture.clearMiddle / std::max(scaleX, scaleY) - 1.5f;
    // Whole pixels inside [lo, hi] (cut first, so a far-off place stays a whole number).
    auto within = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    const int x0 = within(std::floor(centerX - outer), m_Clip[0], m_Clip[2]);
    const int x1 = within(std::ceil(centerX + outer), m_Clip[0], m_Clip[2]);
    const int y0 = within(std::floor(centerY - outer), m_Clip[1], m_Clip[3]);
    const int y1 = within(std::ceil(centerY + outer), m_Clip[1], m_Clip[3]);
    if (x1 <= x0 || y1 <= y0) return;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const unsigned tint[4] = {Div255(mod.b * mod.a), Div255(mod.g * mod.a), Div255(mod.r * mod.a), mod.a};
    // Each output pixel's centre, turned back and scaled into the picture, in picture pixels
    // counted from the first pixel's centre.
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    const float du = cosine * scaleX, dv = -sine * scaleY;
    // Samples step across from one column left of the picture's reach, whatever the clip, so a
    // row drawn in parts lands exactly as drawn whole.
    const float origin = std::clamp(std::floor(centerX - outer), -1e7f, 1e7f);
    const int originX = static_cast<int>(origin), across = static_cast<int>(std::min(std::ceil(2 * outer) + 2, 2e7f));
    auto span = [&](int y, int from, int to) {
        if (to <= from) return;
        const float dx = origin + 0.5f - centerX, dy = static_cast<float>(y) + 0.5f - centerY;
        const float u = (dx * cosine + dy * sine) * scaleX + w / 2 - 0.5f;
        const float v = (dy * cosine - dx * sine) * scaleY + h / 2 - 0.5f;
        int first = 0, last = across;
        Narrow(u, du, -1, w, first, last);
        Narrow(v, dv, -1, h, first, last);
        first = std::max(first, from - originX);
        last = std::min(last, to - originX);
        if (last <= first) return;
        const int32_t stepU = Fixed(du), stepV = Fixed(dv);
        TurnedRow(picture, y, originX + first, originX + last, static_cast<int32_t>(Fixed(u) + int64_t{first} * stepU),
                  static_cast<int32_t>(Fixed(v) + int64_t{first} * stepV), stepU, stepV, plain ? nullptr : tint);
    };
    Grow(x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centerY;
        if (std::fabs(dy) >= outer) continue;
        const float across = std::sqrt(outer * outer - dy * dy);
        const int from = within(std::floor(centerX - across), x0, x1), to = within(std::ceil(centerX + across), x0, x1);
        if (inner > 0 && std::fabs(dy) < inner) {
            const float hole = std::sqrt(inner * inner - dy * dy);
            const int holeFrom = within(std::ceil(centerX - hole), x0, x1), holeTo = within(std::floor(centerX + hole), x0, x1);
            span(y, from, std::min(to, holeFrom));
            span(y, std::max(from, holeTo), to);
        } else {
            span(y, from, to);
        }
    }
}

void PixelCanvas::TurnedRow(const PixelPicture& picture, int y, int x0, int x1, int32_t u, int32_t v, int32_t du,
                            int32_t dv, const unsigned* tint) {
    uint32_t* line = Row(y);
    int x = x0;
#ifdef __SSE2__
    const __m128i shade = PixelBlend::TintLanes(tint);
    const int w = picture.width;
    const uint32_t* pixels = picture.argb.data();
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i lastX = _mm_set1_epi32(w - 1), lastY = _mm_set1_epi32(picture.height - 1), before = _mm_set1_epi32(-1);
    __m128i us = _mm_add_epi32(_mm_setr_epi32(0, du, 2 * du, 3 * du), _mm_set1_epi32(u + 0x80));
    __m128i vs = _mm_add_epi32(_mm_setr_epi32(0, dv, 2 * dv, 3 * dv), _mm_set1_epi32(v + 0x80));
    const __m128i du4 = _mm_set1_epi32(4 * du), dv4 = _mm_set1_epi32(4 * dv);
    for (; x + 4 <= x1; x += 4, u += 4 * du, v += 4 * dv, us = _mm_add_epi32(us, du4), vs = _mm_add_epi32(vs, dv4)) {
        const __m128i ix = _mm_srai_epi32(us, 16), iy = _mm_srai_epi32(vs, 16);
        // All four pixels' taps inside the picture: the quick way; else pixel by pixel below.
        const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(ix, before), _mm_cmplt_epi32(ix, lastX)),
                                             _mm_and_si128(_mm_cmpgt_epi32(iy, before), _mm_cmplt_epi32(iy, lastY)));
        __m128i s;
        if (_mm_movemask_epi8(inside) == 0xFFFF) {
            alignas(16) int32_t cols[4], rows[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(cols), ix);
            _mm_store_si128(reinterpret_cast<__m128i*>(rows), iy);
            auto at = [&](int k) { return pixels + static_cast<ptrdiff_t>(rows[k]) * w + cols[k]; };
            const __m128i upper01 = TwoPairs(at(0), at(1)), upper23 = TwoPairs(at(2), at(3));
            const __m128i lower01 = TwoPairs(at(0) + w, at(1) + w), lower23 = TwoPairs(at(2) + w, at(3) + w);
            if (AllZero(_mm_or_si128(_mm_or_si128(upper01, upper23), _mm_or_si128(lower01, lower23)))) continue;
            // Inside one flat colour every sample is that colour: no mixing needed.
            const __m128i first = _mm_shuffle_epi32(upper01, 0);
            const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(upper01, first), _mm_cmpeq_epi32(upper23, first)),
                                               _mm_and_si128(_mm_cmpeq_epi32(lower01, first), _mm_cmpeq_epi32(lower23, first)));
            if (_mm_movemask_epi8(same) == 0xFFFF) {
                s = first;
            } else {
                __m128i fx01, fx23, fy01, fy23;
                Spread(_mm_and_si128(_mm_srli_epi32(us, 8), byte), fx01, fx23);
                Spread(_mm_and_si128(_mm_srli_epi32(vs, 8), byte), fy01, fy23);
                s = _mm_packus_epi16(MixPair(upper01, lower01, fx01, fy01), MixPair(upper23, lower23, fx23, fy23));
            }
        } else {
            alignas(16) uint32_t out[4];
            for (int k = 0; k < 4; ++k) {
                const Taps t = TapsAt(picture, u + k * du, v + k * dv);
                out[k] = Mix(Mix(t.p00, t.p01, t.fy), Mix(t.p10, t.p11, t.fy), t.fx);
            }
            s = _mm_load_si128(reinterpret_cast<const __m128i*>(out));
            if (AllZero(s)) continue;
        }
        if (tint) s = Scale4(s, shade);
        __m128i* dst = reinterpret_cast<__m128i*>(line + x);
        const bool opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), byte)) == 0xFFFF;
        _mm_storeu_si128(dst, opaque ? s : Over4(s, _mm_loadu_si128(dst)));
    }
#endif
    for (; x < x1; ++x, u += du, v += dv) {
        const Taps t = TapsAt(picture, u, v);
        if ((t.p00 | t.p10 | t.p01 | t.p11) == 0) continue;
        uint32_t s = Mix(Mix(t.p00, t.p01, t.fy), Mix(t.p10, t.p11, t.fy), t.fx);
        if (tint) s = Scale(s, tint);
        line[x] = Over(s, line[x]);
    }
}
