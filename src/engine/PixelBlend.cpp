#include "engine/PixelBlend.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QUILLO_WIDE_BLEND 1
#endif

namespace PixelBlend {

#ifdef QUILLO_WIDE_BLEND
namespace {
#define WIDE __attribute__((target("avx2")))

// x / 255 as Div255 takes it, on sixteen 16-bit lanes: (x + 1 + (x >> 8)) >> 8.
WIDE inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Eight premultiplied pixels over eight, exactly as Over: each pixel's bytes weighed by its own
// 255 - alpha.
WIDE inline __m256i Over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i inva = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24));
    inva = _mm256_or_si256(inva, _mm256_slli_epi32(inva, 16));
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(inva, inva));
    const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(inva, inva));
    return _mm256_add_epi8(s, _mm256_packus_epi16(Div255x16(lo), Div255x16(hi)));
}

// Eight pixels scaled by a tint, exactly as Scale; `tint` holds its bytes as 16-bit lanes.
WIDE inline __m256i Scale8(__m256i s, __m256i tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tint));
    const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tint));
    return _mm256_packus_epi16(lo, hi);
}

WIDE void OverRow8(uint32_t* dst, const uint32_t* src, int n, const unsigned* tint) {
    __m256i t = _mm256_setzero_si256();
    if (tint) {
        const short b = static_cast<short>(tint[0]), g = static_cast<short>(tint[1]), r = static_cast<short>(tint[2]),
                    a = static_cast<short>(tint[3]);
        t = _mm256_setr_epi16(b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a);
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (tint) s = Scale8(s, t);
        __m256i* at = reinterpret_cast<__m256i*>(dst + i);
        _mm256_storeu_si256(at, Over8(s, _mm256_loadu_si256(at)));
    }
    for (; i < n; ++i) dst[i] = Over(tint ? Scale(src[i], tint) : src[i], dst[i]);
}

// The same arithmetic as Over, on the bytes of eight pixels at once. One colour for the whole
// row: its weight of what is there (255 - alpha) is worked out once.
WIDE void OverFill8(uint32_t* dst, uint32_t colour, int n) {
    const __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i inva = _mm256_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inva));
        const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inva));
        _mm256_storeu_si256(at, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
    }
    for (; i < n; ++i) dst[i] = Over(colour, dst[i]);
}

bool HasAvx2() {
    static const bool s_Avx2 = __builtin_cpu_supports("avx2");
    return s_Avx2;
}
}  // namespace

bool OverRowWide(uint32_t* dst, const uint32_t* src, int n, const unsigned* tint) {
    if (!HasAvx2()) return false;
    OverRow8(dst, src, n, tint);
    return true;
}

bool OverFillWide(uint32_t* dst, uint32_t colour, int n) {
    if (!HasAvx2()) return false;
    OverFill8(dst, colour, n);
    return true;
}
#else
bool OverRowWide(uint32_t*, const uint32_t*, int, const unsigned*) { return false; }
bool OverFillWide(uint32_t*, uint32_t, int) { return false; }
#endif

}  // namespace PixelBlend
