/*
 * Works out which measured shapes stay in the cache: it hashes keys, notes first asks, and drops
 * entries from the old end of the list.
 */
#include "engine/ShapeCache.h"

#include <cstring>

size_t ShapeCache::FloatsHash::operator()(const std::vector<float>& key) const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bits
    for (float f : key) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

bool ShapeCache::AskedBefore(const std::vector<float>& key) {
    const size_t hash = FloatsHash{}(key);
    size_t& slot = m_Recent[hash % RECENT];
    if (slot == hash) return true;
    // A different hash in this slot is overwritten, so that shape counts as new at its next ask.
    slot = hash;
    return false;
}

void ShapeCache::ForgetUnasked() {
    while (!m_Lru.empty() && m_Asks - m_Lru.back().asked > FORGET_AFTER) DropOldest();
}

void ShapeCache::Trim() {
    while (m_Lru.size() > 1 && (m_Lru.size() > LIMIT || m_Bytes > BYTE_LIMIT)) DropOldest();
}

void ShapeCache::DropOldest() {
    // The size and the key are read from the entry itself, so it is popped last.
    m_Bytes -= EntryBytes(m_Lru.back());
    m_Index.erase(m_Lru.back().key);
    m_Lru.pop_back();
}
