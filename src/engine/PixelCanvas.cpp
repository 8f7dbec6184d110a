#include "engine/PixelCanvas.h"

#include <algorithm>

#include "engine/PixelBlend.h"
#include "engine/PixelPicture.h"

using namespace PixelBlend;

bool PixelCanvas::Takes(const SDL_Surface* surface) {
    return surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface);
}

PixelCanvas::PixelCanvas(SDL_Surface* surface)
    : m_Surface(surface), m_Written(surface->w, surface->h), m_SinceCopyIn(surface->w, surface->h) {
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

void PixelCanvas::Grow(int x0, int y0, int x1, int y1) {
    m_Written.Add(x0, y0, x1, y1);
    m_SinceCopyIn.Add(x0, y0, x1, y1);
}

void PixelCanvas::MarkWritten(int x0, int y0, int x1, int y1) { Grow(x0, y0, x1, y1); }

void PixelCanvas::TakeWritten(WrittenRows& rows) {
    if (rows.width() != m_Written.width() || rows.height() != m_Written.height()) rows = WrittenRows(width(), height());
    rows.Reset();
    std::swap(rows, m_Written);
}

void PixelCanvas::Clear(SDL_Color c) {
    uint32_t pixel = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
    for (int y = 0; y < m_Surface->h; ++y) std::fill_n(Row(y), m_Surface->w, pixel);
    Grow(0, 0, m_Surface->w, m_Surface->h);
}

void PixelCanvas::CopyOut(uint32_t* pixels) const {
    for (int y = 0; y < m_Surface->h; ++y) std::copy_n(Row(y), m_Surface->w, pixels + static_cast<size_t>(y) * m_Surface->w);
}

void PixelCanvas::CopyIn(const uint32_t* pixels) {
    for (int y = 0; y < m_Surface->h; ++y) std::copy_n(pixels + static_cast<size_t>(y) * m_Surface->w, m_Surface->w, Row(y));
    m_Written.Add(m_SinceCopyIn);
    m_SinceCopyIn.Reset();
}

void PixelCanvas::FillSpan(int y, int x0, int x1, SDL_Color c) {
    if (c.a == 0 || y < m_Clip[1] || y >= m_Clip[3]) return;
    x0 = std::max(x0, m_Clip[0]);
    x1 = std::min(x1, m_Clip[2]);
    if (x1 <= x0) return;
    m_Written.AddRow(y, x0, x1);
    m_SinceCopyIn.AddRow(y, x0, x1);
    uint32_t* row = Row(y) + x0;
    int n = x1 - x0;
    if (c.a == 255) {
        std::fill_n(row, n, 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b));
        return;
    }
    // Blended like the renderer's own fills: the colour weighted by its alpha over what is there.
    OverFill(row, (uint32_t(c.a) << 24) | (Div255(c.r * c.a) << 16) | (Div255(c.g * c.a) << 8) | Div255(c.b * c.a), n);
}

void PixelCanvas::FillSpans(const std::vector<CoverageSpan>& spans, const SDL_Color* levels, int shiftX, int shiftY) {
    // Spans come row by row, top down: only the rows inside the clip are looked at.
    auto s = std::partition_point(spans.begin(), spans.end(), [&](const CoverageSpan& span) { return span.y + shiftY < m_Clip[1]; });
    for (; s != spans.end() && s->y + shiftY < m_Clip[3]; ++s) FillSpan(s->y + shiftY, s->x + shiftX, s->x + shiftX + s->length, levels[s->level]);
}

void PixelCanvas::Blit(const PixelPicture& picture, int x, int y, SDL_Color mod) {
    if (mod.a == 0) return;
    // The renderer tints a copy by scaling its colour and alpha, then weighs the colour by that
    // alpha: on premultiplied pixels, one scale per byte.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const unsigned tint[4] = {Div255(mod.b * mod.a), Div255(mod.g * mod.a), Div255(mod.r * mod.a), mod.a};
    const int y0 = std::max(y, m_Clip[1]), y1 = std::min(y + picture.height, m_Clip[3]);
    Grow(std::max(x, m_Clip[0]), y0, std::min(x + picture.width, m_Clip[2]), y1);
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = dy - y;
        const PixelPicture::Row& row = picture.rows[static_cast<size_t>(sy)];
        const int from = std::max(row.first, m_Clip[0] - x), to = std::min(row.last, m_Clip[2] - x);
        if (to <= from) continue;
        const uint32_t* src = picture.argb.data() + static_cast<size_t>(sy) * picture.width;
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

void PixelCanvas::BlitOpaqueRgba(const uint32_t* rgba, int w, int h, int x, int y, SDL_Color mod) {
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
        for (int i = 0; i < to - from; ++i) out[i] = (src[i] >> 8) | (src[i] << 24);
        if (!plain) OverRow(Row(dy) + (x + from), m_RowScratch.data(), to - from, tint);
    }
}
