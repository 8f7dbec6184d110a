#include "engine/SpriteCache.h"

#include <SDL.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/PixelBlend.h"
#include "engine/PixelPicture.h"

struct SpriteCache::Upload {
    SDL_Texture* texture = nullptr;
    std::shared_ptr<PixelPicture> picture;
    // Smoothly resized copies of the picture, most recent first: an icon shown smaller than
    // its native size is resized once, not on every frame.
    std::list<std::pair<std::pair<int, int>, std::shared_ptr<PixelPicture>>> resized;
    // The straight pixels the copies are resized from, made at the first resize and kept: a card
    // flipping is shown at a new width every frame, and converting the whole picture again for
    // each of them cost more than the resize itself.
    std::vector<uint32_t> straight;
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
// RGBA (0xRRGGBBAA) to straight ARGB.
std::vector<uint32_t> StraightArgb(const Sprite& sprite) {
    std::vector<uint32_t> argb(static_cast<size_t>(sprite.width) * sprite.height);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (sprite.pixels[i] >> 8) | (sprite.pixels[i] << 24);
    return argb;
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
    if (m_Pictures) {
        std::vector<uint32_t> argb = StraightArgb(sprite);
        for (uint32_t& p : argb) p = PixelBlend::Premultiply(p);
        upload->picture = std::make_shared<PixelPicture>(argb.data(), sprite.width, sprite.height, sprite.width);
    }
    sprite.texture = upload;
    return upload.get();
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
    Upload* up = UploadOf(sprite);
    return up ? up->picture.get() : nullptr;
}

const PixelPicture* SpriteCache::Resized(const Sprite& sprite, int w, int h) {
    // Two sizes of an icon; one of a large picture (a board squashing is resized frame by frame).
    constexpr size_t LARGE_BYTES = 256 * 1024;
    const bool large = static_cast<size_t>(w) * h * 4 >= LARGE_BYTES;
    const size_t kept = large ? 1 : 2;
    // A large picture drawn bigger than it is would keep a copy bigger than itself: that one is
    // left to the renderer's own stretch.
    const bool enlarged = w > sprite.width || h > sprite.height;
    Upload* up = UploadOf(sprite);
    if (!up || !up->picture || w <= 0 || h <= 0 || (enlarged && large)) return nullptr;
    for (auto it = up->resized.begin(); it != up->resized.end(); ++it)
        if (it->first == std::pair{w, h}) {
            up->resized.splice(up->resized.begin(), up->resized, it);
            return it->second.get();
        }
    while (up->resized.size() >= kept) up->resized.pop_back();  // before the new one is made
    if (up->straight.empty()) up->straight = StraightArgb(sprite);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(up->straight.data(), sprite.width, sprite.height, 32,
                                                           sprite.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::shared_ptr<PixelPicture> picture;
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0)
        picture = std::make_shared<PixelPicture>(PixelPicture::FromStraight(to->pixels, w, h, to->pitch));
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (!picture) return nullptr;
    up->resized.emplace_front(std::pair{w, h}, std::move(picture));
    return up->resized.front().second.get();
}
