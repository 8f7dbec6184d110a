#include "engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/AlphaPicture.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelPicture.h"

TextCache::~TextCache() {
    for (auto& entry : m_Lru)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

size_t TextCache::RunBytes(const Entry& e) {
    size_t bytes = e.first.size() + sizeof(Entry);
    if (e.second.coverage) bytes += e.second.coverage->Bytes();
    if (e.second.picture) bytes += e.second.picture->Bytes();
    if (e.second.texture) bytes += static_cast<size_t>(e.second.width) * e.second.height * 4;
    return bytes;
}

std::string TextCache::Key(const std::string& line, int px, bool bold) {
    return std::to_string(px) + (bold ? "b|" : "r|") + line;
}

const TextCache::Run* TextCache::Find(const std::string& line, int px, bool bold) {
    auto it = m_Index.find(Key(line, px, bold));
    if (it == m_Index.end()) return nullptr;
    m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
    return &it->second->second;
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
    m_Lru.emplace_front(std::move(key), std::move(run));
    m_Index[m_Lru.front().first] = m_Lru.begin();
    m_Bytes += RunBytes(m_Lru.front());
    Trim();
    return &m_Lru.front().second;
}

void TextCache::Trim() {
    while (m_Lru.size() > 1 && (m_Lru.size() > LIMIT || m_Bytes > BYTE_LIMIT)) {
        m_Bytes -= RunBytes(m_Lru.back());
        if (m_Lru.back().second.texture) SDL_DestroyTexture(m_Lru.back().second.texture);
        m_Index.erase(m_Lru.back().first);
        m_Lru.pop_back();
    }
}
