#pragma once
// Measured shapes kept for the next frame, so a shape drawn again in the same place and size (the
// board, panels, shadows) is only painted, not measured again. Most recently used first, bounded
// by count and by bytes.
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ShapeCoverage.h"

class ShapeCache {
public:
    static constexpr size_t LIMIT = 1024;
    static constexpr size_t BYTE_LIMIT = 2u << 20;

    // The spans of the shape under `key` (its kind, output size and geometry), measured by
    // `measure(spans)` when not kept.
    template <class Measure>
    const std::vector<CoverageSpan>& Get(const std::vector<float>& key, Measure&& measure) {
        if (auto it = m_Index.find(key); it != m_Index.end()) {
            m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
            return it->second->second;
        }
        m_Lru.emplace_front(key, std::vector<CoverageSpan>{});
        measure(m_Lru.front().second);
        m_Lru.front().second.shrink_to_fit();
        m_Bytes += EntryBytes(m_Lru.front());
        m_Index.emplace(m_Lru.front().first, m_Lru.begin());
        Trim();
        return m_Lru.front().second;
    }
    size_t Count() const { return m_Lru.size(); }
    size_t Bytes() const { return m_Bytes; }

private:
    using Entry = std::pair<std::vector<float>, std::vector<CoverageSpan>>;
    struct FloatsHash {
        size_t operator()(const std::vector<float>& key) const;
    };
    static size_t EntryBytes(const Entry& e) {
        return e.first.size() * sizeof(float) + e.second.size() * sizeof(CoverageSpan) + sizeof(Entry);
    }
    void Trim();

    std::list<Entry> m_Lru;  // most recent first
    std::unordered_map<std::vector<float>, std::list<Entry>::iterator, FloatsHash> m_Index;
    size_t m_Bytes = 0;
};
