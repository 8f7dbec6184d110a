#include "engine/SpriteCache.h"

#include <SDL.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/PixelPicture.h"

struct SpriteCache::Upload {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<PixelPicture> picture;
    // Smoothly resized copies of the picture, most recent first: an icon shown smaller than
    // its native size is resized once, not on every frame.
    std::list<std::pair<std::pair<int, int>, std::shared_ptr<PixelPicture>>> resized;
    SDL_Renderer* owner = nullptr;
    std::weak_ptr<int> alive;
    ~Upload() {
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
    }
};

namespace {
bool HasPixels(const Sprite& sprite) {
    return sprite.width > 0 && sprite.height > 0 &&
           sprite.pixels.size() >= static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height);
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool pictures)
    : m_Renderer(renderer), m_Pictures(pictures), m_Alive(std::make_shared<int>(0)) {}

SDL_Texture* SpriteCache::UploadPixels(SDL_Renderer* renderer, const unsigned int* rgba, int width, int height) {
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SpriteCache::Upload* SpriteCache::UploadOf(const Sprite& sprite) {
    if (auto* up = static_cast<Upload*>(sprite.texture.get()); up && up->owner == m_Renderer && !up->alive.expired())
        return up;
    if (!HasPixels(sprite)) return nullptr;
    auto upload = std::make_shared<Upload>();
    upload->owner = m_Renderer;
    upload->alive = m_Alive;
    sprite.texture = upload;
    return upload.get();
}

size_t SpriteCache::Bytes(const Sprite& sprite) const {
    const auto* up = static_cast<const Upload*>(sprite.texture.get());
    if (!up || up->owner != m_Renderer || up->alive.expired()) return 0;
    size_t bytes = up->picture ? up->picture->Bytes() : 0;
    for (const auto& copy : up->resized) bytes += copy.second->Bytes();
    if (up->texture) bytes += static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4;
    return bytes;
}

SDL_Texture* SpriteCache::Texture(const Sprite& sprite) {
    Upload* up = UploadOf(sprite);
    if (!up) return nullptr;
    if (!up->texture) {
        up->texture = UploadPixels(m_Renderer, sprite.pixels.data(), sprite.width, sprite.height);
        if (!up->texture) Log::Error("The picture " + sprite.name + " couldn't be uploaded: " + SDL_GetError());
    }
    return up->texture;
}

const PixelPicture* SpriteCache::Picture(const Sprite& sprite) {
    // Made when first drawn at its own size: a picture only ever shown smaller keeps its copies.
    Upload* up = m_Pictures ? UploadOf(sprite) : nullptr;
    if (up && !up->picture)
        up->picture = std::make_shared<PixelPicture>(PixelPicture::FromRgba(sprite.pixels.data(), sprite.width, sprite.height, sprite.width));
    return up ? up->picture.get() : nullptr;
}

bool SpriteCache::Large(int w, int h) {
    constexpr size_t LARGE_BYTES = 256 * 1024;
    return w > 0 && h > 0 && static_cast<size_t>(w) * static_cast<size_t>(h) * 4 >= LARGE_BYTES;
}

const PixelPicture* SpriteCache::Resized(const Sprite& sprite, int w, int h) {
    // Two sizes of an icon; one of a large picture.
    const bool large = Large(w, h);
    const size_t kept = large ? 1 : 2;
    // A large picture drawn bigger than it is would keep a copy bigger than itself: that one is
    // left to the renderer's own stretch.
    const bool enlarged = w > sprite.width || h > sprite.height;
    Upload* up = m_Pictures ? UploadOf(sprite) : nullptr;
    if (!up || w <= 0 || h <= 0 || (enlarged && large)) return nullptr;
    for (auto it = up->resized.begin(); it != up->resized.end(); ++it)
        if (it->first == std::pair{w, h}) {
            up->resized.splice(up->resized.begin(), up->resized, it);
            return it->second.get();
        }
    while (up->resized.size() >= kept) up->resized.pop_back();  // before the new one is made
    // Resized straight from the sprite's own RGBA words: the stretch treats each byte alike, so
    // no converted copy of the whole picture is needed (a flipping card asks for a new width
    // every frame).
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned int*>(sprite.pixels.data()), sprite.width,
                                                           sprite.height, 32, sprite.width * 4, SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    std::shared_ptr<PixelPicture> picture;
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0)
        picture = std::make_shared<PixelPicture>(
            PixelPicture::FromRgba(static_cast<const uint32_t*>(to->pixels), w, h, to->pitch / 4));
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!picture) return nullptr;
    up->resized.emplace_front(std::pair{w, h}, std::move(picture));
    return up->resized.front().second.get();
}
