#pragma once
// Pictures made in code (Sprite pixels) in the form a painter draws them: for a painter writing
// pixels, a premultiplied picture made when first drawn at its own size, and smoothly resized
// copies made once per size straight from the sprite's pixels, with a texture only if the picture
// must be turned or flipped; for a renderer's painter, a texture. Nothing else of it is kept.
// The upload rides on the sprite itself and is freed only while its renderer still lives.
#include <cstddef>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct Sprite;
struct PixelPicture;

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, bool pictures);

    // 0xRRGGBBAA pixels as a texture of the renderer (kept in the surface's own ARGB layout,
    // which the software blitter copies on its fast path; every GPU renderer takes it too).
    static SDL_Texture* UploadPixels(SDL_Renderer* renderer, const unsigned int* rgba, int width, int height);

    SDL_Texture* Texture(const Sprite& sprite);
    const PixelPicture* Picture(const Sprite& sprite);
    // The picture smoothly resized to w x h (the renderer's own smooth stretch), kept for next
    // time; null for a large copy bigger than the native size.
    const PixelPicture* Resized(const Sprite& sprite, int w, int h);
    // Whether a copy drawn w x h is large (a board): such a picture changing size frame by frame
    // is scaled as it is copied, from its one picture, rather than resized into a copy of its own.
    static bool Large(int w, int h);
    // The bytes kept for this picture in every form (0 when none).
    size_t Bytes(const Sprite& sprite) const;

private:
    struct Upload;
    Upload* UploadOf(const Sprite& sprite);

    SDL_Renderer* m_Renderer;
    bool m_Pictures;
    std::shared_ptr<int> m_Alive;  // uploads outlive painters safely through this token
};
