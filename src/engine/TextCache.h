#pragma once
// Rendered runs of text (one line, one size, one weight), white, so every colour of a run shares
// one picture; kept most recently used first, bounded by count and by bytes. A painter writing
// pixels keeps each run as its coverage alone (white text needs no colour: a quarter of the bytes),
// or as a picture when a font draws in colour; a renderer's painter as a texture only.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct PixelPicture;
struct AlphaPicture;
typedef struct _TTF_Font TTF_Font;

class TextCache {
public:
    static constexpr size_t LIMIT = 384;
    static constexpr size_t BYTE_LIMIT = 2u << 20;

    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::shared_ptr<AlphaPicture> coverage;
        std::shared_ptr<PixelPicture> picture;  // when not white alone
    };

    TextCache(SDL_Renderer* renderer, bool pictures) : m_Renderer(renderer), m_Pictures(pictures) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The run of `line` at whole pixel size `px` in `font`, rendered when not kept; null if it
    // cannot be.
    const Run* Get(const std::string& line, int px, bool bold, TTF_Font* font);
    // The run when it is kept, else null (nothing is rendered).
    const Run* Find(const std::string& line, int px, bool bold);
    size_t Count() const { return m_Lru.size(); }
    size_t Bytes() const { return m_Bytes; }

private:
    using Entry = std::pair<std::string, Run>;
    static std::string Key(const std::string& line, int px, bool bold);
    static size_t RunBytes(const Entry& e);
    void Trim();

    SDL_Renderer* m_Renderer;
    bool m_Pictures;
    std::list<Entry> m_Lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_Index;
    size_t m_Bytes = 0;
};
