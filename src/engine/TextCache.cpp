/*
 * Keeps rendered lines in a list ordered by last use, with a map from key to list position for
 * lookup. Get tries Find first and renders only on a miss, then puts the new entry at the front,
 * adds its size to the byte total and trims from the back. The list, the map and the total
 * describe the same entries, so they must change together.
 */
#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/AlphaPicture.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"

TextCache::~TextCache() {
    for (auto& entry : m_Lru)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
}

// Counted when an entry goes in and again when it is dropped, so its size must not change in
// between or m_Bytes drifts.
size_t TextCache::RunBytes(const Entry& e) {
    size_t bytes = e.key.size() + sizeof(Entry);
    if (e.run.coverage) bytes += e.run.coverage->Bytes();
    if (e.run.picture) bytes += e.run.picture->Bytes();
    if (e.run.texture) bytes += static_cast<size_t>(e.run.width) * e.run.height * 4;
    return bytes;
}

std::string TextCache::Key(const std::string& line, int px, bool bold) {
    // The weight letter and bar end the size, so size 1 with text "2" ("1r|2") cannot meet size 12
    // with no text ("12r|").
    return std::to_string(px) + (bold ? "b|" : "r|") + line;
}

const TextCache::Run* TextCache::Find(const std::string& line, int px, bool bold) {
    ++m_Asks;
    // Runs before the lookup, so a run gone stale is dropped even when it is the one being asked
    // for.
    ForgetUnasked();
    auto it = m_Index.find(Key(line, px, bold));
    if (it == m_Index.end()) return nullptr;
    // Splicing moves the node itself, so iterators in m_Index and pointers to the run stay valid.
    m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
    it->second->asked = m_Asks;
    return &it->second->run;
}

const TextCache::Run* TextCache::Get(const std::string& line, int px, bool bold, TTF_Font* font) {
    if (const Run* kept = Find(line, px, bold)) return kept;
    if (!font || line.empty()) return nullptr;
    std::string key = Key(line, px, bold);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Run run{nullptr, surface->w, surface->h, nullptr, nullptr};
    if (m_Pictures && PixelCanvas::Takes(surface)) {
        auto picture = std::make_shared<PixelPicture>(PixelPicture::FromStraight(surface->pixels, surface->w, surface->h, surface->pitch));
        run.coverage = AlphaPicture::FromWhite(*picture);
        if (!run.coverage) run.picture = std::move(picture);
    }
    if (!run.picture && !run.coverage) {
        run.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
        if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(surface);
    if (!run.texture && !run.picture && !run.coverage) return nullptr;
    m_Lru.push_front(Entry{std::move(key), std::move(run), m_Asks});
    m_Index[m_Lru.front().key] = m_Lru.begin();
    m_Bytes += RunBytes(m_Lru.front());
    // Trim leaves at least the front entry, so the pointer returned next is good even for a run
    // larger than BYTE_LIMIT; a later ask may drop it.
    Trim();
    return &m_Lru.front().run;
}

void TextCache::ForgetUnasked() {
    while (!m_Lru.empty() && m_Asks - m_Lru.back().asked > FORGET_AFTER) DropOldest();
}

void TextCache::Trim() {
    while (m_Lru.size() > 1 && (m_Lru.size() > LIMIT || m_Bytes > BYTE_LIMIT)) DropOldest();
}

void TextCache::DropOldest() {
    m_Bytes -= RunBytes(m_Lru.back());
    if (m_Lru.back().run.texture) SDL_DestroyTexture(m_Lru.back().run.texture);
    // The key lives in the entry, so the map is cleared before the entry is popped.
    m_Index.erase(m_Lru.back().key);
    m_Lru.pop_back();
}
