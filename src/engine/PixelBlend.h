#pragma once
// The pixel arithmetic of the game's own rasteriser: ARGB8888 words with premultiplied alpha,
// blended exactly the way SDL's software renderer blends, four pixels at a time where SSE2 is
// there. Everything is inline (these run once per pixel) but the wide forms, which are built for
// AVX2 on their own and used where the processor has it.
#include <algorithm>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace PixelBlend {

// x / 255, exact for every product of two bytes.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// The nearest whole number to a value that is never negative, halves away from zero: the same as
// std::lround there, without the library call in the middle of a pixel loop.
inline int RoundUp(float v) {
    int whole = static_cast<int>(v);
    return whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}
// 0..1 to a byte, as lround(clamp(v) * 255).
inline uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(RoundUp(v * 255));
}

// "Over" with a premultiplied source: every byte (alpha too) becomes s + d * (255 - s.alpha) / 255,
// the renderer's own blend. A source alpha of 255 replaces, 0 leaves the pixel as it was.
inline uint32_t Over(uint32_t s, uint32_t d) {
    unsigned inva = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((s >> shift & 0xFF) + Div255((d >> shift & 0xFF) * inva)) << shift;
    return out;
}
// A premultiplied pixel scaled by a premultiplied tint (bytes B, G, R, A).
inline uint32_t Scale(uint32_t s, const unsigned tint[4]) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) out |= Div255((s >> (8 * k) & 0xFF) * tint[k]) << (8 * k);
    return out;
}

inline uint32_t Premultiply(uint32_t argb) {
    unsigned a = argb >> 24;
    return (a << 24) | (Div255((argb >> 16 & 0xFF) * a) << 16) | (Div255((argb >> 8 & 0xFF) * a) << 8) |
           Div255((argb & 0xFF) * a);
}

// A premultiplied ARGB pixel as the straight 0xRRGGBBAA of a Sprite. Each colour is rounded up,
// so Premultiply gives exactly the same pixel back.
inline uint32_t StraightRgba(uint32_t argb) {
    const unsigned a = argb >> 24;
    if (a == 0) return 0;
    auto straight = [a](unsigned c) { return std::min(255u, (c * 255 + a - 1) / a); };
    return (straight(argb >> 16 & 0xFF) << 24) | (straight(argb >> 8 & 0xFF) << 16) | (straight(argb & 0xFF) << 8) | a;
}

#ifdef __SSE2__
// A tint's four weights laid out for two pixels' 16-bit lanes; no tint gives zeros.
inline __m128i TintLanes(const unsigned* tint) {
    if (!tint) return _mm_setzero_si128();
    const auto w = [tint](int i) { return static_cast<short>(tint[i]); };
    return _mm_setr_epi16(w(0), w(1), w(2), w(3), w(0), w(1), w(2), w(3));
}
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Four pixels at once, exactly as Over.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    __m128i inva = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
    inva = _mm_or_si128(inva, _mm_slli_epi32(inva, 16));
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(inva, inva));
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(inva, inva));
    return _mm_add_epi8(s, _mm_packus_epi16(Div255x8(lo), Div255x8(hi)));
}
// Four pixels at once, exactly as Scale; `tint` holds the tint's bytes as 16-bit lanes, twice.
inline __m128i Scale4(__m128i s, __m128i tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tint));
    __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tint));
    return _mm_packus_epi16(lo, hi);
}
#endif

// The wide forms of OverRow and OverFill below, eight pixels at a time on a processor with AVX2:
// false (nothing done) without it.
bool OverRowWide(uint32_t* dst, const uint32_t* src, int n, const unsigned* tint);
bool OverFillWide(uint32_t* dst, uint32_t colour, int n);
// Rows this long or longer go the wide way (a see-through card fading in, a line of text).
constexpr int WIDE_FROM = 16;

// dst[i] = src[i] (scaled by the tint when given) over dst[i], for n pixels.
inline void OverRow(uint32_t* dst, const uint32_t* src, int n, const unsigned* tint) {
    if (n >= WIDE_FROM && OverRowWide(dst, src, n, tint)) return;
    int i = 0;
#ifdef __SSE2__
    const __m128i t = TintLanes(tint);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (tint) s = Scale4(s, t);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
    }
#endif
    for (; i < n; ++i) dst[i] = Over(tint ? Scale(src[i], tint) : src[i], dst[i]);
}

// dst[i] = colour over dst[i] for n pixels; `colour` premultiplied.
inline void OverFill(uint32_t* dst, uint32_t colour, int n) {
    if (n >= WIDE_FROM && OverFillWide(dst, colour, n)) return;
    int i = 0;
#ifdef __SSE2__
    const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
    for (; i + 4 <= n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        _mm_storeu_si128(d, Over4(s, _mm_loadu_si128(d)));
    }
#endif
    for (; i < n; ++i) dst[i] = Over(colour, dst[i]);
}

}  // namespace PixelBlend
