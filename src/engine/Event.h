#pragma once
// An event is a list of listeners, called at once and in order. Adding one returns a handle,
// so exactly that listener can be removed again.
#include <algorithm>
#include <functional>
#include <vector>

using ListenerHandle = int;

template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerHandle Add(Listener listener) {
        m_Listeners.push_back({++m_NextHandle, std::move(listener)});
        return m_NextHandle;
    }
    void Remove(ListenerHandle handle) {
        std::erase_if(m_Listeners, [handle](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAll() { m_Listeners.clear(); }
    size_t Count() const { return m_Listeners.size(); }
    bool Has(ListenerHandle handle) const {
        return std::any_of(m_Listeners.begin(), m_Listeners.end(), [handle](const Entry& e) { return e.handle == handle; });
    }

    // Listeners added while raising wait for the next raise; removed ones are skipped.
    void Invoke(Args... args) {
        auto snapshot = m_Listeners;
        for (auto& entry : snapshot)
            if (Has(entry.handle)) entry.listener(args...);
    }

private:
    struct Entry {
        ListenerHandle handle;
        Listener listener;
    };
    std::vector<Entry> m_Listeners;
    ListenerHandle m_NextHandle = 0;
};
