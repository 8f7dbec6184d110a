/*
 * Brings the shown surface up to date with the drawn one and reports the rectangles that changed.
 * Update compares only the written part of each row, copies the span that differs and gathers
 * nearby rows into bands. Copy moves given boxes without comparing. Neither checks the surfaces,
 * so they must first pass SameLayout: rows are handled as 32-bit pixels.
 */
#include "engine/ChangedBands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const uint32_t* Row(const SDL_Surface* s, int y) {
    // The pitch counts bytes and may include padding, so the step is made before the cast to
    // pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}

// Sixteen and four pixels at a time where SSE2 is there: most of a changed row is often unchanged.
#ifdef __SSE2__
__m128i Equal(const uint32_t* a, const uint32_t* b) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
}
// The mask has one bit per byte, so 0xFFFF means all 16 bytes, four pixels, match.
bool SameFour(const uint32_t* a, const uint32_t* b) { return _mm_movemask_epi8(Equal(a, b)) == 0xFFFF; }
bool SameSixteen(const uint32_t* a, const uint32_t* b) {
    const __m128i all = _mm_and_si128(_mm_and_si128(Equal(a, b), Equal(a + 4, b + 4)),
                                      _mm_and_si128(Equal(a + 8, b + 8), Equal(a + 12, b + 12)));
    return _mm_movemask_epi8(all) == 0xFFFF;
}
#else
bool SameFour(const uint32_t* a, const uint32_t* b) { return std::memcmp(a, b, 16) == 0; }
bool SameSixteen(const uint32_t* a, const uint32_t* b) { return std::memcmp(a, b, 64) == 0; }
#endif

// The changed pixels [x0, x1) of one row, empty when x1 <= x0. Each pixel is read once: from the
// left to the first change, then from the right back to the last.
void ChangedSpan(const uint32_t* a, const uint32_t* b, int from, int to, int& x0, int& x1) {
    int l = from, r = to;
    while (l + 16 <= r && SameSixteen(a + l, b + l)) l += 16;
    while (l + 4 <= r && SameFour(a + l, b + l)) l += 4;
    while (l < r && a[l] == b[l]) ++l;
    x0 = x1 = 0;
    // Past this point pixel l is known to differ, so the last scan from the right stops there
    // without a bounds check.
    if (l == r) return;
    while (r - 16 > l && SameSixteen(a + r - 16, b + r - 16)) r -= 16;
    while (r - 4 > l && SameFour(a + r - 4, b + r - 4)) r -= 4;
    while (a[r - 1] == b[r - 1]) --r;
    // If only pixels 3 and 40 differ, the span is 3 to 41 and takes in the equal ones between.
    x0 = l;
    x1 = r;
}

}  // namespace

bool ChangedBands::SameLayout(const SDL_Surface* drawn, const SDL_Surface* shown) {
    if (!drawn || !shown || drawn->w != shown->w || drawn->h != shown->h) return false;
    const SDL_PixelFormat* a = drawn->format;
    const SDL_PixelFormat* b = shown->format;
    // Alpha masks are not compared, so surfaces that differ only there still match.
    return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}

std::vector<SDL_Rect> ChangedBands::Update(const SDL_Surface* drawn, SDL_Surface* shown, const WrittenRows& written) {
    std::vector<SDL_Rect> bands;
    // The written range may reach past the surface, so rows, and below them columns, are cut to
    // it.
    const int top = std::max(written.Top(), 0), bottom = std::min(written.Bottom(), drawn->h);
    int bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;  // the open band; none while by1 <= by0
    auto close = [&] {
        if (by1 > by0) bands.push_back({bx0, by0, bx1 - bx0, by1 - by0});
        by0 = by1 = 0;
    };
    for (int y = top; y < bottom; ++y) {
        const int left = std::max(written.Left(y), 0), right = std::min(written.Right(y), drawn->w);
        if (right <= left) continue;
        int x0, x1;
        ChangedSpan(Row(drawn, y), Row(shown, y), left, right, x0, x1);
        if (x1 <= x0) continue;
        std::memcpy(Row(shown, y) + x0, Row(drawn, y) + x0, static_cast<size_t>(x1 - x0) * 4);
        // y - by1 is the number of unchanged rows between: a band ending at 11 and a change in row
        // 15 leave four. Up to GAP of them are taken into the band.
        if (by1 > by0 && y - by1 > GAP) close();
        if (by1 <= by0) {
            bx0 = x0, bx1 = x1, by0 = y;
        } else {
            bx0 = std::min(bx0, x0);
            bx1 = std::max(bx1, x1);
        }
        by1 = y + 1;
    }
    // The last band has no later change to close it.
    close();
    return bands;
}

// Boxes are not cut to the surface, so they must lie inside both.
void ChangedBands::Copy(const SDL_Surface* drawn, SDL_Surface* shown, const std::vector<SDL_Rect>& boxes) {
    for (const SDL_Rect& box : boxes)
        for (int y = box.y; y < box.y + box.h; ++y)
            std::memcpy(Row(shown, y) + box.x, Row(drawn, y) + box.x,
                        static_cast<size_t>(box.w) * 4);
}
