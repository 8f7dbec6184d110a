#pragma once
// A picture's colours multiplied by an opaque shade (a dimmed backdrop behind a popup), channel by
// channel and rounded to the nearest value: each channel's 256 shaded values, worked out once for
// a whole picture. Alpha is kept as it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/Math.h"

struct ShadeTable {
    std::array<uint8_t, 256> red{}, green{}, blue{};

    explicit ShadeTable(Color shade) {
        auto shaded = [](unsigned v, float f) {
            return static_cast<uint8_t>(std::clamp(std::lround(static_cast<float>(v) * f), 0L, 255L));
        };
        for (unsigned v = 0; v < 256; ++v) {
            red[v] = shaded(v, shade.r);
            green[v] = shaded(v, shade.g);
            blue[v] = shaded(v, shade.b);
        }
        m_Multiplied = Multiplier(red, shade.r, m_Red) && Multiplier(green, shade.g, m_Green) &&
                       Multiplier(blue, shade.b, m_Blue);
    }
    // An 0xRRGGBBAA pixel shaded.
    uint32_t Rgba(uint32_t px) const {
        return (uint32_t{red[px >> 24]} << 24) | (uint32_t{green[(px >> 16) & 0xFFu]} << 16) |
               (uint32_t{blue[(px >> 8) & 0xFFu]} << 8) | (px & 0xFFu);
    }
    // The same pixel shaded, as the 0xAARRGGBB word an opaque picture is copied in.
    uint32_t Argb(uint32_t px) const {
        return ((px & 0xFFu) << 24) | (uint32_t{red[px >> 24]} << 16) | (uint32_t{green[(px >> 16) & 0xFFu]} << 8) |
               blue[(px >> 8) & 0xFFu];
    }
    // n 0xRRGGBBAA pixels shaded into 0xAARRGGBB words: four at a time where every channel's values
    // are a whole multiplication (almost every shade), else one by one from the tables.
    void ArgbRow(const uint32_t* rgba, uint32_t* out, int n) const {
        int i = 0;
#ifdef __SSE2__
        if (m_Multiplied) {
            // Bytes B, G, R, A of two pixels as 16-bit lanes; alpha times 0xFFFF rounds back to itself.
            const __m128i times = _mm_setr_epi16(static_cast<short>(m_Blue), static_cast<short>(m_Green),
                                                 static_cast<short>(m_Red), -1, static_cast<short>(m_Blue),
                                                 static_cast<short>(m_Green), static_cast<short>(m_Red), -1);
            const __m128i zero = _mm_setzero_si128();
            auto shade = [&](__m128i v) {
                return _mm_add_epi16(_mm_mulhi_epu16(v, times), _mm_srli_epi16(_mm_mullo_epi16(v, times), 15));
            };
            for (; i + 4 <= n; i += 4) {
                __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + i));
                s = _mm_or_si128(_mm_srli_epi32(s, 8), _mm_slli_epi32(s, 24));
                const __m128i lo = shade(_mm_unpacklo_epi8(s, zero)), hi = shade(_mm_unpackhi_epi8(s, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
            }
        }
#endif
        for (; i < n; ++i) out[i] = Argb(rgba[i]);
    }

private:
    // A whole number m (below 0x10000) with (v * m + 0x8000) >> 16 equal to the table's value for
    // every v, looked for around f * 0x10000; false when none is.
    static bool Multiplier(const std::array<uint8_t, 256>& table, float f, unsigned& m) {
        const long guess = std::lround(static_cast<double>(f) * 65536.0);
        for (long tried = guess - 2; tried <= guess + 2; ++tried) {
            if (tried < 0 || tried > 0xFFFF) continue;
            bool every = true;
            for (unsigned v = 0; v < 256 && every; ++v)
                every = ((v * static_cast<unsigned>(tried) + 0x8000u) >> 16) == table[v];
            if (every) {
                m = static_cast<unsigned>(tried);
                return true;
            }
        }
        return false;
    }
    bool m_Multiplied = false;
    unsigned m_Red = 0, m_Green = 0, m_Blue = 0;
};
