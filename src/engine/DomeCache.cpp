/*
 * Paints a shaded dome with its soft shadow into a square picture and keeps it for reuse. Get
 * rounds the request to steps and packs them into a key; a miss goes to Make, which lights the
 * dome's pixels through Shade and stores a PixelPicture or an SDL texture. A list in order of last
 * use and an index into it share the entries, with m_Bytes as their running size, and Trim drops
 * entries from the list's far end after an insertion.
 */
#include "engine/DomeCache.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/PixelBlend.h"
#include "engine/PixelPicture.h"
#include "engine/SdlColor.h"
#include "engine/SpriteCache.h"

namespace {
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
Color Saturate(Color c, float amount) {
    float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {lum + (c.r - lum) * amount, lum + (c.g - lum) * amount, lum + (c.b - lum) * amount, c.a};
}
}  // namespace

// Colours one point of the dome, with x and y in radii from its centre and y pointing down. It
// builds a surface normal, then adds body shading, glow and highlight in turn; base alpha passes
// through unchanged.
Color DomeCache::Shade(float x, float y, Color base, float light, float sunk) {
    float rho = std::min(1.0f, std::sqrt(x * x + y * y));
    float h = std::sqrt(std::max(0.0f, 1 - rho * rho));
    // A flattened ball: the shading rolls off gently, with the turn concentrated at the rim.
    Vec3 n = Normalize({x, y, h * 1.3f + 0.12f});
    constexpr float DIMPLE = 0.78f;
    // Full inside 0.66 of the radius and gone by 0.78, so the rim keeps its outward curve however
    // far the dome is pressed.
    float dimple = sunk * (1 - SmoothStep(DIMPLE - 0.12f, DIMPLE, rho));
    if (dimple > 0) {
        // Tilting the normal back towards the centre swaps the lit and dark sides, which makes the
        // middle read as a hollow.
        Vec3 inward = Normalize({-x * 0.9f, -y * 0.9f, 1});
        n = Normalize({Lerp(n.x, inward.x, dimple), Lerp(n.y, inward.y, dimple), Lerp(n.z, inward.z, dimple)});
    }
    const Vec3 L = Normalize({-0.5f, -0.65f, 0.9f});
    // Halfway between the light and a viewer looking straight along z; the highlight peaks where
    // the normal points this way.
    const Vec3 H = Normalize({L.x, L.y, L.z + 1});
    float diffuse = std::max(0.0f, Dot(n, L));
    // Silicone is matte-ish: a high ambient keeps the pastel body, the turn away from the light
    // stays gentle, and only the very rim darkens.
    float shade = 0.52f + 0.56f * diffuse;
    shade *= 1 - 0.16f * SmoothStep(0.84f, 1.0f, rho);
    // Fully pressed, the centre keeps 74% of its shade, and the darkening fades to nothing at the
    // dimple's edge, so no ring shows there.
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

DomeCache::~DomeCache() {
    for (auto& entry : m_Lru)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

size_t DomeCache::ImageBytes(const Image& image) {
    size_t bytes = sizeof(Entry);
    if (image.picture) bytes += image.picture->Bytes();
    // Textures are counted at four bytes a pixel.
    if (image.texture) bytes += static_cast<size_t>(image.size) * image.size * 4;
    return bytes;
}

int DomeCache::HalfSize(float radius) {
    // Rounds to half units just as Get does. The margin holds the shadow, which reaches 1.12 +
    // 0.11 = 1.23 radii below the centre; a radius of 20 gives 27.
    float r = static_cast<int>(std::lround(radius * 2)) / 2.0f;
    return static_cast<int>(std::ceil(r * 1.25f + 2));
}

// The returned image belongs to the cache and lasts until its entry is trimmed, which a later Get
// that adds a picture may do. Null means the radius is not cached or the upload failed.
const DomeCache::Image* DomeCache::Get(float radius, Color base, float light, float sunk) {
    if (!Cached(radius)) return nullptr;
    int diameter = static_cast<int>(std::lround(radius * 2));
    SDL_Color rgb = ToSdl(base);
    int lightStep = static_cast<int>(std::lround(Clamp01(light) * 63));
    int sunkStep = static_cast<int>(std::lround(Clamp01(sunk) * 31));
    // The fields must not overlap: sunk takes 5 bits, light 6, each colour channel 8, and the
    // diameter the bits from 35 up. A finer step count needs the shifts moved too. Base alpha is
    // not part of the key.
    uint64_t key = (static_cast<uint64_t>(diameter) << 35) | (static_cast<uint64_t>(rgb.r) << 27) |
                   (static_cast<uint64_t>(rgb.g) << 19) | (static_cast<uint64_t>(rgb.b) << 11) |
                   (static_cast<uint64_t>(lightStep) << 5) | static_cast<uint64_t>(sunkStep);
    if (auto it = m_Index.find(key); it != m_Index.end()) {
        // Splicing moves the node without copying it, so the iterators in m_Index and image
        // pointers handed out earlier stay valid.
        m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
        return &it->second->second;
    }
    // Drawn from the rounded values, so the picture does not depend on which request came first:
    // light 0.5 becomes step 32 and is drawn as 32/63.
    Color body{rgb.r / 255.f, rgb.g / 255.f, rgb.b / 255.f, 1};
    if (!Make(key, diameter, body, lightStep / 63.f, sunkStep / 31.f)) return nullptr;
    return &m_Lru.front().second;
}

bool DomeCache::Make(uint64_t key, int diameter, Color body, float lightQ, float sunkQ) {
    using PixelBlend::ToByte;
    float r = diameter / 2.0f;
    int halfSize = HalfSize(r);
    int size = halfSize * 2;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    const float shadowAlpha = 1 - 0.4f * sunkQ;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float dx = px + 0.5f - halfSize, dy = py + 0.5f - halfSize;
            // The soft shadow under the dome, a little below and to the right.
            float sx = dx - 0.04f * r, sy = dy - 0.11f * r;
            float s = std::sqrt(sx * sx + sy * sy) / r;
            // The two pieces meet at 0.22, so the shadow has no visible step at 0.9 radii.
            float sa = s < 0.9f ? Lerp(0.30f, 0.22f, s / 0.9f) : 0.22f * (1 - SmoothStep(0.9f, 1.12f, s));
            sa *= shadowAlpha;
            float d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 across the one pixel around the edge, smoothing it: with
            // r = 20, a distance of 20.4 gives 0.1.
            float cover = Clamp01(r + 0.5f - d);
            Color out{0.02f, 0.03f, 0.08f, sa};
            if (cover > 0) {
                // Leaves points inside the dome alone and pulls edge pixels beyond it back onto
                // the rim, where Shade is defined. The small floor avoids dividing by zero at the
                // centre.
                float k = std::min(1.0f, d / r) / std::max(d / r, 1e-6f);
                Color c = Shade(dx / r * k, dy / r * k, body, lightQ, sunkQ);
                // Lays the dome over its shadow in straight alpha; cover is above zero here, so
                // the division is sound.
                float a = cover + sa * (1 - cover);
                out = {(c.r * cover + out.r * sa * (1 - cover)) / a, (c.g * cover + out.g * sa * (1 - cover)) / a,
                       (c.b * cover + out.b * sa * (1 - cover)) / a, a};
            }
            pixels[static_cast<size_t>(py) * size + px] = (uint32_t(ToByte(out.r)) << 24) | (uint32_t(ToByte(out.g)) << 16) |
                                                          (uint32_t(ToByte(out.b)) << 8) | uint32_t(ToByte(out.a));
        }
    Image image{nullptr, size, static_cast<float>(halfSize), nullptr};
    if (m_Pictures) {
        // Moves alpha from the lowest byte to the highest, 0x11223344 becoming 0x44112233, before
        // premultiplying. Only pictures get this; textures are uploaded from the straight-alpha
        // pixels.
        for (uint32_t& p : pixels) p = PixelBlend::Premultiply((p >> 8) | (p << 24));
        image.picture = std::make_shared<PixelPicture>(pixels.data(), size, size, size);
    } else {
        image.texture = SpriteCache::UploadPixels(m_Renderer, pixels.data(), size, size);
        // Leaves before the list, index and byte count are touched, so a failed upload changes
        // nothing in the cache.
        if (!image.texture) return false;
    }
    m_Lru.emplace_front(key, std::move(image));
    m_Index[key] = m_Lru.begin();
    m_Bytes += ImageBytes(m_Lru.front().second);
    // Must follow the insertion and the byte count; the new entry is at the front, so it survives.
    Trim();
    return true;
}

void DomeCache::Trim() {
    // The last entry stays even when it alone exceeds BYTE_LIMIT, because Get returns the front
    // right after this.
    while (m_Lru.size() > 1 && (m_Lru.size() > LIMIT || m_Bytes > BYTE_LIMIT)) {
        m_Bytes -= ImageBytes(m_Lru.back().second);
        if (m_Lru.back().second.texture) SDL_DestroyTexture(m_Lru.back().second.texture);
        // The key is read from the list node, so the index entry has to go before the node does.
        m_Index.erase(m_Lru.back().first);
        m_Lru.pop_back();
    }
}
