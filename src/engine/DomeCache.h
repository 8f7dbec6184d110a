#pragma once
// Bubbles as pictures: a dome is shaded per pixel (with its soft shadow) once per look (size,
// colour, glow, press) and then only copied, since a board draws dozens of bubbles a frame in a
// handful of looks. Kept most recently used first, bounded by count and by bytes.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct PixelPicture;

class DomeCache {
public:
    static constexpr size_t LIMIT = 192;
    static constexpr size_t BYTE_LIMIT = 4u << 20;
    static constexpr float LARGEST = 220;  // bigger domes are rare; they take the mesh

    struct Image {
        SDL_Texture* texture = nullptr;  // for a renderer's painter
        int size = 0;                    // square, pixels
        float centre = 0;                // the dome's centre inside it
        std::shared_ptr<PixelPicture> picture;  // for a painter writing pixels
    };

    // The look of a soft silicone bubble at a point of the unit disc (screen axes, y down).
    static Color Shade(float x, float y, Color base, float light, float sunk);

    DomeCache(SDL_Renderer* renderer, bool pictures) : m_Renderer(renderer), m_Pictures(pictures) {}
    ~DomeCache();
    DomeCache(const DomeCache&) = delete;
    DomeCache& operator=(const DomeCache&) = delete;

    // Whether a dome of this radius is drawn from a picture, and the distance from the picture's
    // corner to the dome's centre.
    static bool Cached(float radius) { return radius >= 1 && radius <= LARGEST; }
    static int HalfSize(float radius);

    // The picture of this dome, made when not kept; null when the mesh must draw it.
    const Image* Get(float radius, Color base, float light, float sunk);
    size_t Count() const { return m_Lru.size(); }
    size_t Bytes() const { return m_Bytes; }

private:
    using Entry = std::pair<uint64_t, Image>;
    static size_t ImageBytes(const Image& image);
    bool Make(uint64_t key, int diameter, Color body, float light, float sunk);
    void Trim();

    SDL_Renderer* m_Renderer;
    bool m_Pictures;
    std::list<Entry> m_Lru;  // most recent first
    std::unordered_map<uint64_t, std::list<Entry>::iterator> m_Index;
    size_t m_Bytes = 0;
};
