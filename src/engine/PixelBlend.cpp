#include "engine/PixelBlend.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QUILLO_WIDE_FILL 1
#endif

namespace PixelBlend {

#ifdef QUILLO_WIDE_FILL
namespace {
// The same arithmetic as Over, on the bytes of eight pixels at once. One colour for the whole
// row: its weight of what is there (255 - alpha) is worked out once.
__attribute__((target("avx2"))) void OverFill8(uint32_t* dst, uint32_t colour, int n) {
    const __m256i s = _mm256_set1_epi32(static_cast<int>(colour));
    const __m256i inva = _mm256_set1_epi16(static_cast<short>(255 - (colour >> 24)));
    const __m256i zero = _mm256_setzero_si256(), one = _mm256_set1_epi16(1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(dst + i);
        const __m256i d = _mm256_loadu_si256(at);
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inva);
        __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), inva);
        // x / 255 as Div255 takes it: (x + 1 + (x >> 8)) >> 8
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, one), _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, one), _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(at, _mm256_add_epi8(s, _mm256_packus_epi16(lo, hi)));
    }
    for (; i < n; ++i) dst[i] = Over(colour, dst[i]);
}
}  // namespace

bool OverFillWide(uint32_t* dst, uint32_t colour, int n) {
    static const bool s_Avx2 = __builtin_cpu_supports("avx2");
    if (!s_Avx2) return false;
    OverFill8(dst, colour, n);
    return true;
}
#else
bool OverFillWide(uint32_t*, uint32_t, int) { return false; }
#endif

}  // namespace PixelBlend
