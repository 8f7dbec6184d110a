#pragma once
// Rendered runs of text (one line, one size, one weight), white, so every colour of a run shares
// one picture; kept most recently used first, bounded by count and by bytes. A painter writing
// pixels keeps each run as its coverage alone (white text needs no colour: a quarter of the bytes),
// or as a picture when a font draws in colour; a renderer's painter as a texture only. A run not
// asked for in the last FORGET_AFTER asks is let go: a clock's or a countdown's runs are each
// shown for a moment only, and a closed screen's are not needed until it comes back.
#include <cstddef>
#include <cstdint>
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
    static constexpr uint64_t FORGET_AFTER = 2048;  // asks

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
    // The run when it is kept, else null (nothing is rendered). Either counts as an ask.
    const Run* Find(const std::string& line, int px, bool bold);
    size_t Count() const { return m_Lru.size(); }
    size_t Bytes() const { return m_Bytes; }

private:
    struct Entry {
        std::string key;
        Run run;
        uint64_t asked = 0;  // the ask it was last wanted at
    };
    static std::string Key(const std::string& line, int px, bool bold);
    static size_t RunBytes(const Entry& e);
    void ForgetUnasked();
    void Trim();
    void DropOldest();

    SDL_Renderer* m_Renderer;
    bool m_Pictures;
    std::list<Entry> m_Lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_Index;
    size_t m_Bytes = 0;
    uint64_t m_Asks = 0;
};
