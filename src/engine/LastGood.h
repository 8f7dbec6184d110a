#pragma once
// Data read while the game runs (a level list, a board model) that can turn bad under the
// player's feet, say while a designer edits it: the last good copy of each file is kept, and a
// bad read falls back to it with an error line instead of leaving the game without.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/Log.h"

template <typename T> class LastGood {
public:
    // `fresh` when the read worked (and it becomes the kept copy); else the kept copy, if any.
    std::optional<T> Keep(const std::string& file, std::optional<T> fresh) {
        std::lock_guard guard(m_Lock);
        if (fresh) {
            m_Kept[file] = *fresh;
            return fresh;
        }
        auto kept = m_Kept.find(file);
        if (kept == m_Kept.end()) return std::nullopt;
        Log::Error("Keeping the last good data of " + file);
        return kept->second;
    }

private:
    std::mutex m_Lock;
    std::map<std::string, T> m_Kept;
};
