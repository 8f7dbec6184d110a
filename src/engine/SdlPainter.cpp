#include "engine/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/stat.h>
#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#define QUILLO_HAS_FONTCONFIG 1
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/AppPaths.h"
#include "engine/Log.h"

// ARGB pixels (premultiplied alpha) with, per row, where anything shows and the opaque stretch in
// it, so a copy moves the opaque middle whole and blends only the rest.
struct PixelPicture {
    int width = 0, height = 0;
    std::vector<Uint32> argb;
    struct Row {
        int first = 0, opaqueFrom = 0, opaqueTo = 0, last = 0;  // [first, last) shows
    };
    std::vector<Row> rows;

    PixelPicture(const Uint32* pixels, int w, int h, int pitchPixels) : width(w), height(h) {
        argb.resize(static_cast<size_t>(w) * h);
        rows.resize(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) {
            const Uint32* src = pixels + static_cast<size_t>(y) * pitchPixels;
            std::copy(src, src + w, argb.begin() + static_cast<long>(y) * w);  // premultiplied by the maker
            Row& row = rows[static_cast<size_t>(y)];
            row.first = w;
            row.last = 0;
            int runFrom = 0, bestFrom = 0, bestLength = 0;
            for (int x = 0; x <= w; ++x) {
                bool opaque = x < w && (src[x] >> 24) == 255;
                if (x < w && (src[x] >> 24) != 0) {
                    row.first = std::min(row.first, x);
                    row.last = x + 1;
                }
                if (!opaque) {
                    if (x - runFrom > bestLength) bestFrom = runFrom, bestLength = x - runFrom;
                    runFrom = x + 1;
                }
            }
            row.opaqueFrom = bestFrom;
            row.opaqueTo = bestFrom + bestLength;
            if (bestLength == 0) row.opaqueFrom = row.opaqueTo = row.first;
        }
    }
};

namespace {
constexpr float PI = 3.14159265358979f;
// x / 255, exact for every product of two bytes.
inline unsigned Div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// "Over" with a premultiplied source: every byte (alpha too) becomes s + d * (255 - s.alpha) / 255,
// the renderer's own blend. A source alpha of 255 replaces, 0 leaves the pixel as it was.
inline Uint32 Over(Uint32 s, Uint32 d) {
    unsigned inva = 255 - (s >> 24);
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((s >> shift & 0xFF) + Div255((d >> shift & 0xFF) * inva)) << shift;
    return out;
}
// A premultiplied pixel scaled by a premultiplied tint (bytes B, G, R, A).
inline Uint32 Scale(Uint32 s, const unsigned tint[4]) {
    Uint32 out = 0;
    for (int k = 0; k < 4; ++k) out |= Div255((s >> (8 * k) & 0xFF) * tint[k]) << (8 * k);
    return out;
}

#ifdef __SSE2__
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

// dst[i] = src[i] (scaled by the tint when given) over dst[i], for n pixels.
void OverRow(Uint32* dst, const Uint32* src, int n, const unsigned* tint) {
    int i = 0;
#ifdef __SSE2__
    const __m128i t = tint ? _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                            static_cast<short>(tint[2]), static_cast<short>(tint[3]),
                                            static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                            static_cast<short>(tint[2]), static_cast<short>(tint[3]))
                           : _mm_setzero_si128();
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
void OverFill(Uint32* dst, Uint32 colour, int n) {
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

Uint32 Premultiply(Uint32 argb) {
    unsigned a = argb >> 24;
    return (a << 24) | (Div255((argb >> 16 & 0xFF) * a) << 16) | (Div255((argb >> 8 & 0xFF) * a) << 8) |
           Div255((argb & 0xFF) * a);
}
constexpr size_t FONT_CACHE_LIMIT = 24;

struct Vec3 {
    float x, y, z;
};
Vec3 Normalize(Vec3 v) {
    float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{0, 0, 1};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
SDL_Vertex V(Vector2 p, Color c, Vector2 uv = {}) { return {{p.x, p.y}, ToSdl(c), {uv.x, uv.y}}; }

// Enough segments that a chord never strays more than a quarter pixel from the true circle.
int SegmentsFor(float radius, int minimum = 12) {
    if (radius <= 1) return minimum;
    float step = std::acos(std::max(-1.0f, 1 - 0.25f / radius));
    int n = static_cast<int>(std::ceil(2 * PI / std::max(step, 0.01f)));
    return std::clamp(n, minimum, 256);
}

Color Saturate(Color c, float amount) {
    float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {lum + (c.r - lum) * amount, lum + (c.g - lum) * amount, lum + (c.b - lum) * amount, c.a};
}

// The look of a soft silicone bubble at a point of the unit disc (screen axes, y down).
Color ShadeDome(float x, float y, Color base, float light, float sunk) {
    float rho = std::min(1.0f, std::sqrt(x * x + y * y));
    float h = std::sqrt(std::max(0.0f, 1 - rho * rho));
    // A flattened ball: the shading rolls off gently, with the turn concentrated at the rim.
    Vec3 n = Normalize({x, y, h * 1.3f + 0.12f});
    constexpr float DIMPLE = 0.78f;
    float dimple = sunk * (1 - SmoothStep(DIMPLE - 0.12f, DIMPLE, rho));
    if (dimple > 0) {
        Vec3 inward = Normalize({-x * 0.9f, -y * 0.9f, 1});
        n = Normalize({Lerp(n.x, inward.x, dimple), Lerp(n.y, inward.y, dimple), Lerp(n.z, inward.z, dimple)});
    }
    const Vec3 L = Normalize({-0.5f, -0.65f, 0.9f});
    const Vec3 H = Normalize({L.x, L.y, L.z + 1});
    float diffuse = std::max(0.0f, Dot(n, L));
    // Silicone is matte-ish: a high ambient keeps the pastel body, the turn away from the light
    // stays gentle, and only the very rim darkens.
    float shade = 0.52f + 0.56f * diffuse;
    shade *= 1 - 0.16f * SmoothStep(0.84f, 1.0f, rho);
    if (sunk > 0 && rho < DIMPLE) shade *= 1 - 0.26f * sunk * (1 - (rho / DIMPLE) * (rho / DIMPLE));  // pressed centre

    Color body = Saturate(base, 1 + 0.35f * light);
    Color c{body.r * shade, body.g * shade, body.b * shade, base.a};
    // Light passing through the soft skin shows at the far rim.
    float bounce = 0.14f * SmoothStep(0.55f, 1.0f, rho) * std::max(0.0f, (x + y) * 0.7071f);
    float glow = 0.22f * light + bounce;
    c.r += body.r * glow;
    c.g += body.g * glow;
    c.b += body.b * glow;
    // A broad satin sheen plus a small soft hot spot.
    float nh = std::max(0.0f, Dot(n, H));
    float highlight = (0.16f * std::pow(nh, 6.0f) + 0.22f * std::pow(nh, 40.0f)) * (1 + 0.6f * light) * (1 - 0.75f * sunk);
    return {Lerp(c.r, 1, highlight), Lerp(c.g, 1, highlight), Lerp(c.b, 1, highlight), c.a};
}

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

bool IsReadableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

#ifdef QUILLO_HAS_FONTCONFIG
std::string FontconfigMatch(const std::string& pattern) {
    std::string found;
    if (!FcInit()) return found;
    // fontconfig keeps its caches until told to let go; the font search runs rarely, so they go
    // at exit rather than after each search.
    static const bool releaseAtExit = (std::atexit([] { FcFini(); }), true);
    (void)releaseAtExit;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return found;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return IsReadableFile(found) ? found : std::string();
}
#else
// Where there is no fontconfig (the browser), only the fonts packed with the game are known.
std::string FontconfigMatch(const std::string&) { return {}; }
#endif

// DejaVu Sans packed with the game's data (the browser build packs it), if it is there.
std::string PackedFont(bool bold) {
    std::string path = AppPaths::Combine(AppPaths::Combine(AppPaths::InstallDataPath(), "fonts"),
                                         bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return IsReadableFile(path) ? path : std::string();
}

}  // namespace

// A sprite's upload on one renderer; freed only while that renderer still lives.
struct SpriteUpload {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<PixelPicture> picture;  // when uploaded by a painter writing pixels
    // Smoothly resized copies of the picture, most recent first: an icon shown smaller than
    // its native size is resized once, not on every frame.
    std::list<std::pair<std::pair<int, int>, std::shared_ptr<PixelPicture>>> resized;
    SDL_Renderer* owner = nullptr;
    std::weak_ptr<int> alive;
    ~SpriteUpload() {
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
    }
};

namespace {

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
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* pixels)
    : m_Renderer(renderer), m_Alive(std::make_shared<int>(0)), m_LevelRects(SPAN_LEVELS + 1) {
    if (TTF_Init() != 0) Log::Error(std::string("Text is unavailable: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_Renderer, &info) == 0) m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Only a plain, unlocked ARGB surface the software renderer itself draws into qualifies.
    if (pixels && m_Software && pixels->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(pixels))
        m_Pixels = pixels;
    ApplyClip();
}

SdlPainter::~SdlPainter() {
    for (auto& entry : m_DomeLru) SDL_DestroyTexture(entry.second.texture);
    m_DomeLru.clear();
    m_DomeIndex.clear();
    for (auto& entry : m_TextLru) SDL_DestroyTexture(entry.second.texture);
    m_TextLru.clear();
    m_TextIndex.clear();
    for (auto& slot : m_Fonts) TTF_CloseFont(slot.font);
    m_Fonts.clear();
    m_Alive.reset();
    if (TTF_WasInit()) TTF_Quit();
}

Vector2 SdlPainter::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::Clear(Color color) {
    SDL_Color c = ToSdl(color);
    if (m_Pixels) {
        SyncPixels();
        Uint32 pixel = 0xFF000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
        for (int y = 0; y < m_Pixels->h; ++y)
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_Pixels->pixels) + y * m_Pixels->pitch), m_Pixels->w,
                        pixel);
        return;
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(m_Renderer);
    ApplyClip();
}

void SdlPainter::Submit(const std::vector<SDL_Vertex>& vertices, const std::vector<int>* indices, SDL_Texture* texture) {
    if (vertices.empty()) return;
    MarkRendererUsed();
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_Renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices ? indices->data() : nullptr, indices ? static_cast<int>(indices->size()) : 0);
}

void SdlPainter::FillRect(Rect rect, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    if (m_Pixels) {
        // Whole pixels the way the software renderer takes them: corners cut toward zero, at
        // least one pixel each way.
        int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
        int w = std::max(static_cast<int>(rect.w), 1), h = std::max(static_cast<int>(rect.h), 1);
        SyncPixels();
        for (int row = y; row < y + h; ++row) PixelSpan(row, x, x + w, c);
        return;
    }
    MarkRendererUsed();
    SDL_SetRenderDrawBlendMode(m_Renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_Renderer, &r);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

SdlPainter::Outline SdlPainter::CircleOutline(Vector2 center, float radius) {
    Outline o;
    int n = SegmentsFor(radius, 16);
    o.points.reserve(n);
    o.normals.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * PI * i / n;
        Vector2 d{std::cos(a), std::sin(a)};
        o.normals.push_back(d);
        o.points.push_back(center + d * radius);
    }
    return o;
}

SdlPainter::Outline SdlPainter::RoundedRectOutline(Rect rect, float radius) {
    Outline o;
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

void SdlPainter::FillOutline(const Outline& o, Vector2 center, Color color) {
    size_t n = o.points.size();
    if (n < 3 || color.a <= 0) return;
    std::vector<SDL_Vertex> v;
    v.reserve(1 + 2 * n);
    v.push_back(V(center, color));
    for (size_t i = 0; i < n; ++i) v.push_back(V(o.points[i] - o.normals[i] * 0.5f, color));
    for (size_t i = 0; i < n; ++i) v.push_back(V(o.points[i] + o.normals[i] * 0.5f, color.WithAlpha(0)));
    std::vector<int> idx;
    idx.reserve(9 * n);
    for (size_t i = 0; i < n; ++i) {
        int a = 1 + static_cast<int>(i), b = 1 + static_cast<int>((i + 1) % n);
        int fa = a + static_cast<int>(n), fb = b + static_cast<int>(n);
        idx.insert(idx.end(), {0, a, b, a, fa, fb, a, fb, b});
    }
    Submit(v, &idx);
}

void SdlPainter::MeasureCoverage(Vector2 lo, Vector2 hi, float radius, float halfThickness,
                                 std::vector<Span>& spans) const {
    constexpr int LEVELS = SPAN_LEVELS;
    bool stroke = halfThickness >= 0;
    float reach = radius + (stroke ? halfThickness : 0) + 0.5f;
    Vector2 out = OutputSize();
    int y0 = std::max(0, static_cast<int>(std::floor(lo.y - reach)));
    int y1 = std::min(static_cast<int>(out.y) - 1, static_cast<int>(std::ceil(hi.y + reach)));
    auto level = [&](float x, float yc) {
        float f = RoundedDistance(lo, hi, radius, x, yc);
        if (stroke) f = std::fabs(f) - halfThickness;
        return static_cast<int>(std::lround(Clamp01(0.5f - f) * LEVELS));
    };
    for (int y = y0; y <= y1; ++y) {
        float yc = y + 0.5f;
        RowSpan outer = GrownRow(lo, hi, reach, yc);
        if (!(outer.b > outer.a)) continue;
        // Pixels whose centres lie in `solid` are fully covered, in `hole` not at all.
        RowSpan solid = stroke ? RowSpan{} : GrownRow(lo, hi, radius - 0.5f, yc);
        RowSpan hole = stroke ? GrownRow(lo, hi, radius - halfThickness - 0.5f, yc) : RowSpan{};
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
    }
}

void SdlPainter::CoverageRows(Vector2 lo, Vector2 hi, float radius, float halfThickness, Color color) {
    Vector2 out = OutputSize();
    m_KeyScratch.assign({1, out.x, out.y, lo.x, lo.y, hi.x, hi.y, radius, halfThickness});
    DrawSpans(CachedSpans(m_KeyScratch, [&](std::vector<Span>& spans) { MeasureCoverage(lo, hi, radius, halfThickness, spans); }),
              color);
}

void SdlPainter::MeasurePolygon(const std::vector<Vector2>& poly, std::vector<Span>& spans) const {
    if (poly.size() < 3) return;
    float top = poly[0].y, bottom = poly[0].y, left = poly[0].x, right = poly[0].x;
    for (Vector2 p : poly) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    Vector2 out = OutputSize();
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(static_cast<int>(out.y) - 1, static_cast<int>(std::ceil(bottom)));
    int xMin = std::max(0, static_cast<int>(std::floor(left)));
    int xMax = std::min(static_cast<int>(out.x), static_cast<int>(std::ceil(right)) + 1);
    if (y1 < y0 || xMax <= xMin) return;
    int width = xMax - xMin;

    // Each pixel's coverage, measured on four lines through it (even-odd), so slanted and nearly
    // flat edges alike come out smooth.
    constexpr int SUB = 4;
    constexpr int LEVELS = SPAN_LEVELS;
    constexpr float PART = 1.0f / SUB;
    std::vector<float> cover(width + 2, 0.0f), steps(width + 2, 0.0f);
    std::vector<float> xs;
    std::vector<int> marks;  // the pixels where coverage can change along the row
    size_t n = poly.size();
    auto level = [&](float c) { return static_cast<int>(std::lround(Clamp01(c) * LEVELS)); };
    for (int y = y0; y <= y1; ++y) {
        marks.clear();
        for (int sub = 0; sub < SUB; ++sub) {
            float yc = y + (sub + 0.5f) * PART;
            xs.clear();
            for (size_t i = 0; i < n; ++i) {
                Vector2 a = poly[i], b = poly[(i + 1) % n];
                if ((a.y <= yc) != (b.y <= yc)) xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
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
            extend(x, level(cover[x] + running));
            cover[x] = steps[x] = 0;
            if (x + 1 < (k + 1 < marks.size() ? marks[k + 1] : width + 1)) extend(x + 1, level(running));
        }
        extend(width + 1, -1);
        for (int x : marks)
            if (x <= width + 1) cover[x] = steps[x] = 0;
    }
}

void SdlPainter::FillRows(const std::vector<Vector2>& poly, Color color) {
    if (poly.size() < 3) return;
    Vector2 out = OutputSize();
    m_KeyScratch.assign({2, out.x, out.y});
    for (Vector2 p : poly) m_KeyScratch.insert(m_KeyScratch.end(), {p.x, p.y});
    DrawSpans(CachedSpans(m_KeyScratch, [&](std::vector<Span>& spans) { MeasurePolygon(poly, spans); }), color);
}

void SdlPainter::StrokeOutline(const Outline& o, float thickness, Color color) {
    size_t n = o.points.size();
    if (n < 2 || color.a <= 0 || thickness <= 0) return;
    // A hairline keeps one pixel of coverage and fades instead of vanishing.
    if (thickness < 1) {
        color.a *= thickness;
        thickness = 1;
    }
    float half = thickness / 2;
    const float offsets[4] = {half + 0.5f, half - 0.5f, -(half - 0.5f), -(half + 0.5f)};
    const float alphas[4] = {0, color.a, color.a, 0};
    std::vector<SDL_Vertex> v;
    v.reserve(4 * n);
    for (int ring = 0; ring < 4; ++ring)
        for (size_t i = 0; i < n; ++i)
            v.push_back(V(o.points[i] + o.normals[i] * offsets[ring], color.WithAlpha(alphas[ring])));
    std::vector<int> idx;
    idx.reserve(18 * n);
    for (int ring = 0; ring < 3; ++ring)
        for (size_t i = 0; i < n; ++i) {
            int a = ring * static_cast<int>(n) + static_cast<int>(i);
            int b = ring * static_cast<int>(n) + static_cast<int>((i + 1) % n);
            int c = a + static_cast<int>(n), d = b + static_cast<int>(n);
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    Submit(v, &idx);
}

void SdlPainter::FillRoundedRect(Rect rect, float radius, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a <= 0) return;
    if (m_Software) {
        float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
        CoverageRows({rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + rect.h - r}, r, -1, color);
        return;
    }
    FillOutline(RoundedRectOutline(rect, radius), {rect.x + rect.w / 2, rect.y + rect.h / 2}, color);
}

void SdlPainter::StrokeRoundedRect(Rect rect, float radius, float thickness, Color color) {
    if (rect.w <= 0 || rect.h <= 0 || thickness <= 0 || color.a <= 0) return;
    if (m_Software) {
        float r = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
        CoverageRows({rect.x + r, rect.y + r}, {rect.x + rect.w - r, rect.y + rect.h - r}, r, thickness / 2, color);
        return;
    }
    StrokeOutline(RoundedRectOutline(rect, radius), thickness, color);
}

void SdlPainter::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    if (m_Software) {
        CoverageRows(center, center, radius, -1, color);
        return;
    }
    FillOutline(CircleOutline(center, radius), center, color);
}

void SdlPainter::StrokeCircle(Vector2 center, float radius, float thickness, Color color) {
    if (radius <= 0 || thickness <= 0 || color.a <= 0) return;
    if (m_Software) {
        CoverageRows(center, center, radius, thickness / 2, color);
        return;
    }
    StrokeOutline(CircleOutline(center, radius), thickness, color);
}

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

    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    if (area < 0) std::reverse(ring.begin(), ring.end());

    auto cross = [&](int a, int b, int c) {
        Vector2 p = pts[a], q = pts[b], r = pts[c];
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    auto inside = [&](int p, int a, int b, int c) {
        return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
    };

    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (Vector2 p : pts) v.push_back(V(p, color));
    std::vector<int> idx;
    idx.reserve(3 * pts.size());
    // Ear clipping: cut off a convex corner whose triangle holds no other vertex, until one
    // triangle is left. A polygon that is not simple runs out of ears; the rest is fanned.
    size_t guard = 0;
    while (ring.size() > 3 && guard < pts.size() * pts.size()) {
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
        return len > 0 ? Vector2{d.y / len * outward, -d.x / len * outward} : Vector2{};
    };
    int base = static_cast<int>(v.size());
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = edgeNormal((i + n - 1) % n), b = edgeNormal(i);
        Vector2 m = a + b;
        float len = m.Length();
        Vector2 dir = len > 1e-4f ? m * (1 / len) : b;
        float cosHalf = std::max(0.5f, dir.x * b.x + dir.y * b.y);
        v.push_back(V(pts[i] + dir * (1 / cosHalf), color.WithAlpha(0)));
    }
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<int>(i), b = static_cast<int>((i + 1) % n);
        idx.insert(idx.end(), {a, base + a, base + b, a, base + b, b});
    }
    Submit(v, &idx);
}

bool SdlPainter::GradientRectByRows(const std::vector<Vertex>& v) {
    // Two triangles that tile an axis-aligned rectangle whose colour changes only from top to
    // bottom: a backdrop. Drawn as one row per pixel line, far faster than interpolated triangles.
    if (v.size() != 6) return false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& p : v) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    Color top{}, bottom{};
    bool haveTop = false, haveBottom = false;
    for (const Vertex& p : v) {
        bool left = p.position.x == x0, right = p.position.x == x1, high = p.position.y == y0, low = p.position.y == y1;
        if (!(left || right) || !(high || low)) return false;  // not a corner
        Color& slot = high ? top : bottom;
        bool& have = high ? haveTop : haveBottom;
        if (have && !(slot == p.color)) return false;
        slot = p.color;
        have = true;
    }
    // The two triangles must cover the whole rectangle: they share a diagonal.
    auto area = [&](int i) {
        Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    };
    float full = (x1 - x0) * (y1 - y0);
    if (std::fabs(area(0) - full / 2) > 0.5f || std::fabs(area(3) - full / 2) > 0.5f) return false;
    Vector2 out = OutputSize();
    int r0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f))), r1 = std::min(static_cast<int>(out.y), static_cast<int>(std::ceil(y1 - 0.5f)));
    int c0 = static_cast<int>(std::ceil(x0 - 0.5f)), c1 = static_cast<int>(std::ceil(x1 - 0.5f));
    bool opaque = top.a >= 1 && bottom.a >= 1;
    if (m_Pixels) {
        SyncPixels();
        for (int y = r0; y < r1; ++y) PixelSpan(y, c0, c1, ToSdl(Lerp(top, bottom, Clamp01((y + 0.5f - y0) / (y1 - y0)))));
        return true;
    }
    MarkRendererUsed();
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

void SdlPainter::FillTriangles(const std::vector<Vertex>& vertices, const Sprite* texture) {
    if (vertices.size() < 3) return;
    if (m_Software && !texture && GradientRectByRows(vertices)) return;
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size() - vertices.size() % 3);
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) v.push_back(V(vertices[i + k].position, vertices[i + k].color, vertices[i + k].uv));
    Submit(v, nullptr, texture ? SpriteTexture(*texture) : nullptr);
}

void SdlPainter::DropShadow(Vector2 center, float radius, float alpha) {
    Vector2 c = center + Vector2{0.04f * radius, 0.11f * radius};
    const Color shadow{0.02f, 0.03f, 0.08f, 0};
    int n = SegmentsFor(radius, 24);
    const float radii[3] = {0.0f, 0.9f, 1.12f};
    const float alphas[3] = {0.30f, 0.22f, 0};
    std::vector<SDL_Vertex> v;
    v.push_back(V(c, shadow.WithAlpha(alphas[0] * alpha)));
    for (int ring = 1; ring < 3; ++ring)
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * i / n;
            v.push_back(V(c + Vector2{std::cos(a), std::sin(a)} * (radius * radii[ring]), shadow.WithAlpha(alphas[ring] * alpha)));
        }
    std::vector<int> idx;
    for (int i = 0; i < n; ++i) {
        int a = 1 + i, b = 1 + (i + 1) % n;
        idx.insert(idx.end(), {0, a, b, a, a + n, b + n, a, b + n, b});
    }
    Submit(v, &idx);
}

void SdlPainter::DomeMesh(Vector2 center, float radius, Color base, float light, float sunk) {
    if (radius <= 0 || base.a <= 0) return;
    light = Clamp01(light);
    sunk = Clamp01(sunk);
    DropShadow(center, radius, base.a * (1 - 0.4f * sunk));

    int n = SegmentsFor(radius, 32);
    int rings = std::clamp(static_cast<int>(radius / 5), 8, 18);
    float edge = std::max(0.0f, (radius - 0.5f) / radius);  // last fully covered ring
    std::vector<SDL_Vertex> v;
    v.reserve(1 + static_cast<size_t>(n) * (rings + 1));
    v.push_back(V(center, ShadeDome(0, 0, base, light, sunk)));
    for (int r = 1; r <= rings; ++r) {
        // Rings crowd toward the rim, where the shading turns fastest.
        float t = static_cast<float>(r) / rings;
        float rho = edge * (1 - (1 - t) * (1 - t) * 0.6f - (1 - t) * 0.4f);
        for (int i = 0; i < n; ++i) {
            float a = 2 * PI * i / n;
            float x = std::cos(a) * rho, y = std::sin(a) * rho;
            v.push_back(V(center + Vector2{x, y} * radius, ShadeDome(x, y, base, light, sunk)));
        }
    }
    for (int i = 0; i < n; ++i) {  // the one-pixel fringe
        float a = 2 * PI * i / n;
        Color rim = ShadeDome(std::cos(a) * edge, std::sin(a) * edge, base, light, sunk);
        v.push_back(V(center + Vector2{std::cos(a), std::sin(a)} * (radius + 0.5f), rim.WithAlpha(0)));
    }
    std::vector<int> idx;
    idx.reserve(static_cast<size_t>(n) * (3 + 6 * rings));
    for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < n; ++i) {
            int a = 1 + r * n + i, b = 1 + r * n + (i + 1) % n;
            idx.insert(idx.end(), {a, a + n, b + n, a, b + n, b});
        }
    Submit(v, &idx);
}

// A dome is shaded per pixel into a picture of its own once per look (size, colour, glow, press)
// and then only copied: bubbles are drawn dozens of times a frame in a handful of looks.
bool SdlPainter::DomeFromCache(Vector2 center, float radius, Color base, float light, float sunk) {
    constexpr float LARGEST = 220;  // bigger domes are rare; they take the mesh
    if (radius < 1 || radius > LARGEST) return false;
    int half2 = static_cast<int>(std::lround(radius * 2));
    float r = half2 / 2.0f;
    SDL_Color rgb = ToSdl(base);
    int lightStep = static_cast<int>(std::lround(Clamp01(light) * 63));
    int sunkStep = static_cast<int>(std::lround(Clamp01(sunk) * 31));
    uint64_t key = (static_cast<uint64_t>(half2) << 35) | (static_cast<uint64_t>(rgb.r) << 27) |
                   (static_cast<uint64_t>(rgb.g) << 19) | (static_cast<uint64_t>(rgb.b) << 11) |
                   (static_cast<uint64_t>(lightStep) << 5) | static_cast<uint64_t>(sunkStep);

    const DomeImage* image = nullptr;
    if (auto it = m_DomeIndex.find(key); it != m_DomeIndex.end()) {
        m_DomeLru.splice(m_DomeLru.begin(), m_DomeLru, it->second);
        image = &it->second->second;
    } else {
        Color body{rgb.r / 255.f, rgb.g / 255.f, rgb.b / 255.f, 1};
        float lightQ = lightStep / 63.f, sunkQ = sunkStep / 31.f;
        int halfSize = static_cast<int>(std::ceil(r * 1.25f + 2));
        int size = halfSize * 2;
        std::vector<Uint32> pixels(static_cast<size_t>(size) * size);
        const float shadowAlpha = 1 - 0.4f * sunkQ;
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                float dx = px + 0.5f - halfSize, dy = py + 0.5f - halfSize;
                // The soft shadow under the dome, a little below and to the right.
                float sx = dx - 0.04f * r, sy = dy - 0.11f * r;
                float s = std::sqrt(sx * sx + sy * sy) / r;
                float sa = s < 0.9f ? Lerp(0.30f, 0.22f, s / 0.9f) : 0.22f * (1 - SmoothStep(0.9f, 1.12f, s));
                sa *= shadowAlpha;
                float d = std::sqrt(dx * dx + dy * dy);
                float cover = Clamp01(r + 0.5f - d);
                Color out{0.02f, 0.03f, 0.08f, sa};
                if (cover > 0) {
                    float k = std::min(1.0f, d / r) / std::max(d / r, 1e-6f);
                    Color c = ShadeDome(dx / r * k, dy / r * k, body, lightQ, sunkQ);
                    float a = cover + sa * (1 - cover);
                    out = {(c.r * cover + out.r * sa * (1 - cover)) / a, (c.g * cover + out.g * sa * (1 - cover)) / a,
                           (c.b * cover + out.b * sa * (1 - cover)) / a, a};
                }
                SDL_Color o = ToSdl(out);
                pixels[static_cast<size_t>(py) * size + px] =
                    (Uint32(o.r) << 24) | (Uint32(o.g) << 16) | (Uint32(o.b) << 8) | Uint32(o.a);
            }
        SDL_Texture* texture = UploadPixels(pixels.data(), size, size);
        if (!texture) return false;
        std::shared_ptr<PixelPicture> picture;
        if (m_Pixels) {
            for (Uint32& p : pixels) p = Premultiply((p >> 8) | (p << 24));
            picture = std::make_shared<PixelPicture>(pixels.data(), size, size, size);
        }
        m_DomeLru.emplace_front(key, DomeImage{texture, size, static_cast<float>(halfSize), std::move(picture)});
        m_DomeIndex[key] = m_DomeLru.begin();
        while (m_DomeLru.size() > DOME_CACHE_LIMIT) {
            SDL_DestroyTexture(m_DomeLru.back().second.texture);
            m_DomeIndex.erase(m_DomeLru.back().first);
            m_DomeLru.pop_back();
        }
        image = &m_DomeLru.front().second;
    }
    SDL_SetTextureAlphaMod(image->texture, ToSdl(base).a);
    // Whole pixels on the software renderer (its copies are exact there); a GPU places and
    // filters the picture smoothly, so a sliding bubble glides instead of stepping.
    float x = center.x - image->centre, y = center.y - image->centre;
    if (m_Software) {
        x = std::round(x);
        y = std::round(y);
    }
    if (m_Pixels && image->picture) {
        PixelBlit(*image->picture, static_cast<int>(x), static_cast<int>(y), SDL_Color{255, 255, 255, ToSdl(base).a});
        return true;
    }
    SDL_FRect dst{x, y, static_cast<float>(image->size), static_cast<float>(image->size)};
    MarkRendererUsed();
    SDL_RenderCopyF(m_Renderer, image->texture, nullptr, &dst);
    return true;
}

void SdlPainter::DrawDome(Vector2 center, float radius, Color base, float light) {
    DrawPressedDome(center, radius, base, light, 0);
}

void SdlPainter::DrawPressedDome(Vector2 center, float radius, Color base, float light, float sunk) {
    if (radius <= 0 || base.a <= 0) return;
    if (!DomeFromCache(center, radius, base, light, sunk)) DomeMesh(center, radius, base, light, sunk);
}

std::string SdlPainter::FindFontFile(bool bold) {
    if (const char* env = std::getenv("QUILLO_FONT"); env && *env) {
        std::string wanted = env;
        if (IsReadableFile(wanted)) return wanted;
        // A name without a folder is a font pattern ("Noto Sans:bold"); a missing file is not,
        // or fontconfig would hand back whatever font it likes best.
        if (wanted.find('/') == std::string::npos) {
            std::string matched = FontconfigMatch(wanted);
            if (!matched.empty()) return matched;
        }
    }
    if (std::string packed = PackedFont(bold); !packed.empty()) return packed;
    return FontconfigMatch(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book");
}

bool SdlPainter::HasFont() const { return const_cast<SdlPainter*>(this)->Font(16, true) != nullptr; }

TTF_Font* SdlPainter::Font(float pixelSize, bool bold) {
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512);
    int key = px * 2 + (bold ? 1 : 0);
    for (auto it = m_Fonts.begin(); it != m_Fonts.end(); ++it)
        if (it->key == key) {
            m_Fonts.splice(m_Fonts.begin(), m_Fonts, it);
            return it->font;
        }
    int slot = bold ? 1 : 0;
    if (!m_FontSearched[slot]) {
        m_FontSearched[slot] = true;
        m_FontFile[slot] = FindFontFile(bold);
    }
    if (m_FontFile[slot].empty() || !TTF_WasInit()) {
        if (!m_FontWarned) Log::Error("No font was found for text; set QUILLO_FONT to a TrueType file");
        m_FontWarned = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(m_FontFile[slot].c_str(), px);
    if (!font) {
        if (!m_FontWarned) Log::Error("The font " + m_FontFile[slot] + " couldn't be opened: " + TTF_GetError());
        m_FontWarned = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_Fonts.push_front({key, font});
    if (m_Fonts.size() > FONT_CACHE_LIMIT) {
        // Runs rendered with the evicted font stay valid: they are textures of their own.
        TTF_CloseFont(m_Fonts.back().font);
        m_Fonts.pop_back();
    }
    return font;
}

const SdlPainter::TextRun* SdlPainter::Run(const std::string& line, float pixelSize, bool bold) {
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 512);
    std::string key = std::to_string(px) + (bold ? "b|" : "r|") + line;
    if (auto it = m_TextIndex.find(key); it != m_TextIndex.end()) {
        m_TextLru.splice(m_TextLru.begin(), m_TextLru, it->second);
        return &it->second->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || line.empty()) return nullptr;
    // Rendered white once; each draw tints it, so every colour of a run shares one texture.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    TextRun run{texture, surface->w, surface->h, nullptr};
    if (m_Pixels && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) {
        std::vector<Uint32> argb(static_cast<size_t>(surface->w) * surface->h);
        for (int row = 0; row < surface->h; ++row)
            for (int col = 0; col < surface->w; ++col)
                argb[static_cast<size_t>(row) * surface->w + col] =
                    Premultiply(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch)[col]);
        run.picture = std::make_shared<PixelPicture>(argb.data(), surface->w, surface->h, surface->w);
    }
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_TextLru.emplace_front(key, run);
    m_TextIndex[key] = m_TextLru.begin();
    while (m_TextLru.size() > TEXT_CACHE_LIMIT) {
        SDL_DestroyTexture(m_TextLru.back().second.texture);
        m_TextIndex.erase(m_TextLru.back().first);
        m_TextLru.pop_back();
    }
    return &m_TextLru.front().second;
}

void SdlPainter::DrawText(const std::string& utf8, Vector2 position, float pixelSize, Color color, TextAlign align,
                          bool bold) {
    if (utf8.empty() || color.a <= 0 || pixelSize <= 0) return;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return;
    float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    SDL_Color c = ToSdl(color);
    float y = position.y;
    for (const std::string& line : SplitLines(utf8)) {
        if (const TextRun* run = Run(line, pixelSize, bold)) {
            float x = position.x;
            if (align == TextAlign::Center) x -= run->width / 2.0f;
            if (align == TextAlign::Right) x -= static_cast<float>(run->width);
            SDL_SetTextureColorMod(run->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(run->texture, c.a);
            if (m_Pixels && run->picture) {
                PixelBlit(*run->picture, static_cast<int>(std::round(x)), static_cast<int>(std::round(y)), c);
                y += lineSkip;
                continue;
            }
            SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(run->width), static_cast<float>(run->height)};
            MarkRendererUsed();
            SDL_RenderCopyF(m_Renderer, run->texture, nullptr, &dst);
        }
        y += lineSkip;
    }
}

Vector2 SdlPainter::MeasureText(const std::string& utf8, float pixelSize, bool bold) {
    if (utf8.empty() || pixelSize <= 0) return {};
    TTF_Font* font = Font(pixelSize, bold);
    auto lines = SplitLines(utf8);
    if (!font) {
        // No font: a fair guess keeps layouts sane.
        size_t longest = 0;
        for (auto& l : lines) longest = std::max(longest, l.size());
        return {0.55f * pixelSize * longest, 1.2f * pixelSize * lines.size()};
    }
    int widest = 0;
    for (auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    float height = static_cast<float>(TTF_FontLineSkip(font)) * (lines.size() - 1) + TTF_FontHeight(font);
    return {static_cast<float>(widest), height};
}

SDL_Texture* SdlPainter::UploadPixels(const unsigned int* rgba, int width, int height) {
    // Pictures are kept in the surface's own layout (ARGB), which the software blitter copies
    // on its fast path; every GPU renderer takes it too.
    std::vector<Uint32> argb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
    SDL_Texture* texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SdlPainter::SpriteTexture(const Sprite& sprite) {
    if (auto* up = static_cast<SpriteUpload*>(sprite.texture.get()); up && up->owner == m_Renderer && !up->alive.expired())
        return up->texture;
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.pixels.size() < static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height))
        return nullptr;
    SDL_Texture* texture = UploadPixels(sprite.pixels.data(), sprite.width, sprite.height);
    if (!texture) {
        Log::Error("The picture " + sprite.name + " couldn't be uploaded: " + SDL_GetError());
        return nullptr;
    }
    auto upload = std::make_shared<SpriteUpload>();
    upload->texture = texture;
    upload->owner = m_Renderer;
    upload->alive = m_Alive;
    if (m_Pixels) {
        std::vector<Uint32> argb(sprite.pixels.begin(), sprite.pixels.begin() + static_cast<long>(sprite.width) * sprite.height);
        for (Uint32& p : argb) p = Premultiply((p >> 8) | (p << 24));
        upload->picture = std::make_shared<PixelPicture>(argb.data(), sprite.width, sprite.height, sprite.width);
    }
    sprite.texture = upload;
    return texture;
}

void SdlPainter::DrawSprite(const Sprite& sprite, Rect destination, Color tint, float rotationDegrees) {
    if (destination.w == 0 || destination.h == 0 || tint.a <= 0) return;
    SDL_Texture* texture = SpriteTexture(sprite);
    if (!texture) return;
    SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int flip = SDL_FLIP_NONE;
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
    if (m_Pixels && rotationDegrees == 0 && flip == SDL_FLIP_NONE) {
        // A copy lands where the renderer would put it: the corner cut toward zero. A size off
        // the native one by rounding noise alone is the native size, not a one-pixel squash.
        auto* up = static_cast<SpriteUpload*>(sprite.texture.get());
        constexpr float NOISE = 0.01f;
        if (std::fabs(dst.w - sprite.width) < NOISE && std::fabs(dst.h - sprite.height) < NOISE)
            dst.w = static_cast<float>(sprite.width), dst.h = static_cast<float>(sprite.height);
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (up && up->picture && w == sprite.width && h == sprite.height) {
            PixelBlit(*up->picture, static_cast<int>(dst.x), static_cast<int>(dst.y), c);
            return;
        }
        if (up && up->picture && w > 0 && h > 0 && w <= sprite.width && h <= sprite.height) {
            if (const PixelPicture* smaller = Resized(sprite, *up, w, h)) {
                PixelBlit(*smaller, static_cast<int>(dst.x), static_cast<int>(dst.y), c);
                return;
            }
        }
    }
    MarkRendererUsed();
    // The software renderer's turning copy goes through scratch surfaces even for no turn at all.
    if (rotationDegrees == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(m_Renderer, texture, nullptr, &dst);
    else SDL_RenderCopyExF(m_Renderer, texture, nullptr, &dst, rotationDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// The picture smoothly resized to w x h (the renderer's own smooth stretch), kept for next time.
const PixelPicture* SdlPainter::Resized(const Sprite& sprite, SpriteUpload& upload, int w, int h) {
    constexpr size_t KEPT = 4;
    for (auto it = upload.resized.begin(); it != upload.resized.end(); ++it)
        if (it->first == std::pair{w, h}) {
            upload.resized.splice(upload.resized.begin(), upload.resized, it);
            return it->second.get();
        }
    std::vector<Uint32> straight(static_cast<size_t>(sprite.width) * sprite.height);
    for (size_t i = 0; i < straight.size(); ++i) straight[i] = (sprite.pixels[i] >> 8) | (sprite.pixels[i] << 24);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), sprite.width, sprite.height, 32,
                                                           sprite.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::shared_ptr<PixelPicture> picture;
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
        std::vector<Uint32> argb(static_cast<size_t>(w) * h);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                argb[static_cast<size_t>(row) * w + col] =
                    Premultiply(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(to->pixels) + row * to->pitch)[col]);
        picture = std::make_shared<PixelPicture>(argb.data(), w, h, w);
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!picture) return nullptr;
    upload.resized.emplace_front(std::pair{w, h}, std::move(picture));
    if (upload.resized.size() > KEPT) upload.resized.pop_back();
    return upload.resized.front().second.get();
}

void SdlPainter::PixelBlit(const PixelPicture& picture, int x, int y, SDL_Color mod) {
    if (mod.a == 0) return;
    SyncPixels();
    // The renderer tints a copy by scaling its colour and alpha, then weighs the colour by that
    // alpha: on premultiplied pixels, one scale per byte.
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    const unsigned tint[4] = {Div255(mod.b * mod.a), Div255(mod.g * mod.a), Div255(mod.r * mod.a), mod.a};
    const int y0 = std::max(y, m_ClipBox[1]), y1 = std::min(y + picture.height, m_ClipBox[3]);
    for (int dy = y0; dy < y1; ++dy) {
        const int sy = dy - y;
        const PixelPicture::Row& row = picture.rows[static_cast<size_t>(sy)];
        const int from = std::max(row.first, m_ClipBox[0] - x), to = std::min(row.last, m_ClipBox[2] - x);
        if (to <= from) continue;
        const Uint32* src = picture.argb.data() + static_cast<size_t>(sy) * picture.width;
        Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(m_Pixels->pixels) + dy * m_Pixels->pitch);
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

void SdlPainter::ApplyClip() {
    if (m_Pixels) m_ClipBox[0] = 0, m_ClipBox[1] = 0, m_ClipBox[2] = m_Pixels->w, m_ClipBox[3] = m_Pixels->h;
    if (m_Clips.empty()) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const Rect& r = m_Clips.back();
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  std::max(0, static_cast<int>(std::ceil(r.x + r.w)) - static_cast<int>(std::floor(r.x))),
                  std::max(0, static_cast<int>(std::ceil(r.y + r.h)) - static_cast<int>(std::floor(r.y)))};
    if (m_Pixels) {
        m_ClipBox[0] = std::max(m_ClipBox[0], clip.x);
        m_ClipBox[1] = std::max(m_ClipBox[1], clip.y);
        m_ClipBox[2] = std::min(m_ClipBox[2], clip.x + clip.w);
        m_ClipBox[3] = std::min(m_ClipBox[3], clip.y + clip.h);
    }
    if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};  // nothing shows; SDL reads an empty rect as no clip
    SDL_RenderSetClipRect(m_Renderer, &clip);
}

size_t SdlPainter::FloatsHash::operator()(const std::vector<float>& key) const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits
    for (float f : key) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

template <class Measure>
const std::vector<SdlPainter::Span>& SdlPainter::CachedSpans(std::vector<float>& key, Measure&& measure) {
    if (auto it = m_ShapeIndex.find(key); it != m_ShapeIndex.end()) {
        m_ShapeLru.splice(m_ShapeLru.begin(), m_ShapeLru, it->second);
        return it->second->second;
    }
    m_ShapeLru.emplace_front(key, std::vector<Span>{});
    measure(m_ShapeLru.front().second);
    m_ShapeLru.front().second.shrink_to_fit();
    m_ShapeSpans += m_ShapeLru.front().second.size();
    m_ShapeIndex.emplace(m_ShapeLru.front().first, m_ShapeLru.begin());
    while (m_ShapeLru.size() > 1 && (m_ShapeLru.size() > SHAPE_CACHE_LIMIT || m_ShapeSpans > SHAPE_CACHE_SPANS)) {
        m_ShapeSpans -= m_ShapeLru.back().second.size();
        m_ShapeIndex.erase(m_ShapeLru.back().first);
        m_ShapeLru.pop_back();
    }
    return m_ShapeLru.front().second;
}

void SdlPainter::DrawSpans(const std::vector<Span>& spans, Color color) {
    if (spans.empty()) return;
    SDL_Color levels[SPAN_LEVELS + 1];
    const SDL_Color rgb = ToSdl(color);
    for (int lv = 1; lv <= SPAN_LEVELS; ++lv) {
        levels[lv] = rgb;
        levels[lv].a = static_cast<Uint8>(std::lround(Clamp01(color.a * lv / SPAN_LEVELS) * 255));
    }
    if (m_Pixels) {
        SyncPixels();
        for (const Span& s : spans) PixelSpan(s.y, s.x, s.x + s.length, levels[s.level]);
        return;
    }
    for (auto& rects : m_LevelRects) rects.clear();
    for (const Span& s : spans) m_LevelRects[static_cast<size_t>(s.level)].push_back({s.x, s.y, s.length, 1});
    MarkRendererUsed();
    for (int lv = 1; lv <= SPAN_LEVELS; ++lv) {
        const auto& rects = m_LevelRects[static_cast<size_t>(lv)];
        if (rects.empty() || levels[lv].a == 0) continue;
        SDL_Color c = levels[lv];
        // An opaque fill replaces what is under it: the plain copy is much faster than blending.
        SDL_SetRenderDrawBlendMode(m_Renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRects(m_Renderer, rects.data(), static_cast<int>(rects.size()));
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void SdlPainter::SyncPixels() {
    if (!m_RendererPending) return;
    SDL_RenderFlush(m_Renderer);
    m_RendererPending = false;
}

void SdlPainter::PixelSpan(int y, int x0, int x1, SDL_Color c) {
    if (c.a == 0 || y < m_ClipBox[1] || y >= m_ClipBox[3]) return;
    x0 = std::max(x0, m_ClipBox[0]);
    x1 = std::min(x1, m_ClipBox[2]);
    if (x1 <= x0) return;
    Uint8* row = static_cast<Uint8*>(m_Pixels->pixels) + y * m_Pixels->pitch + 4 * x0;
    int n = x1 - x0;
    if (c.a == 255) {
        std::fill_n(reinterpret_cast<Uint32*>(row), n, 0xFF000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b));
        return;
    }
    // Blended like the renderer's own fills: the colour weighted by its alpha over what is there.
    OverFill(reinterpret_cast<Uint32*>(row), (Uint32(c.a) << 24) | (Div255(c.r * c.a) << 16) | (Div255(c.g * c.a) << 8) | Div255(c.b * c.a), n);
}

void SdlPainter::PushClip(Rect rect) {
    // A nested clip never shows more than the one around it.
    if (!m_Clips.empty()) {
        const Rect& o = m_Clips.back();
        float x0 = std::max(rect.x, o.x), y0 = std::max(rect.y, o.y);
        float x1 = std::min(rect.x + rect.w, o.x + o.w), y1 = std::min(rect.y + rect.h, o.y + o.h);
        rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_Clips.push_back(rect);
    ApplyClip();
}

void SdlPainter::PopClip() {
    if (!m_Clips.empty()) m_Clips.pop_back();
    ApplyClip();
}
