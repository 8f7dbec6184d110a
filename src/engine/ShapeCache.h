#pragma once
// Measured shapes kept for the next frame, so a shape drawn again in the same place and size (the
// board, panels, shadows) is only painted, not measured again. Most of what a game frame measures
// is never asked for again (tweens, things on the move), so a shape is kept only from its second
// ask on: the first is measured into scratch and remembered by its hash alone. A kept shape not
// asked for in the last FORGET_AFTER asks is let go (its screen is gone); otherwise most recently
// used first, bounded by count and by bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/ShapeCoverage.h"

class ShapeCache {
public:
    static constexpr size_t LIMIT = 1024;
    static constexpr size_t BYTE_LIMIT = 2u << 20;
    static constexpr uint64_t FORGET_AFTER = 4096;  // asks
    static constexpr size_t RECENT = 1024;          // hashes of shapes asked for once

    // The spans of the shape under `key` (its kind, output size and geometry), measured by
    // `measure(spans)` when not kept. Valid until the next ask.
    template <class Measure>
    const std::vector<CoverageSpan>& Get(const std::vector<float>& key, Measure&& measure) {
        ++m_Asks;
        ForgetUnasked();
        if (auto it = m_Index.find(key); it != m_Index.end()) {
            m_Lru.splice(m_Lru.begin(), m_Lru, it->second);
            it->second->asked = m_Asks;
            return it->second->spans;
        }
        if (!AskedBefore(key)) {
            m_Once.clear();
            measure(m_Once);
            return m_Once;
        }
        m_Lru.push_front(Entry{key, {}, m_Asks});
        measure(m_Lru.front().spans);
        m_Lru.front().spans.shrink_to_fit();
        m_Bytes += EntryBytes(m_Lru.front());
        m_Index.emplace(m_Lru.front().key, m_Lru.begin());
        Trim();
        return m_Lru.front().spans;
    }
    size_t Count() const { return m_Lru.size(); }
    size_t Bytes() const { return m_Bytes; }

private:
    struct Entry {
        std::vector<float> key;
        std::vector<CoverageSpan> spans;
        uint64_t asked = 0;  // the ask it was last wanted at
    };
    struct FloatsHash {
        size_t operator()(const std::vector<float>& key) const;
    };
    static size_t EntryBytes(const Entry& e) {
        return e.key.size() * sizeof(float) + e.spans.size() * sizeof(CoverageSpan) + sizeof(Entry);
    }
    // Whether this shape was asked for lately (and if not, remembers that it now was).
    bool AskedBefore(const std::vector<float>& key);
    void ForgetUnasked();
    void Trim();
    void DropOldest();

    std::list<Entry> m_Lru;  // most recent first
    std::unordered_map<std::vector<float>, std::list<Entry>::iterator, FloatsHash> m_Index;
    size_t m_Bytes = 0;
    uint64_t m_Asks = 0;
    std::array<size_t, RECENT> m_Recent{};
    std::vector<CoverageSpan> m_Once;  // a shape asked for the first time
};
