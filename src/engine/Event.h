#pragma once
// An event is a list of listeners, called at once and in order. Adding one returns a handle,
// so exactly that listener can be removed again.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using ListenerHandle = int;

template <typename... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerHandle Add(Listener listener) {
        m_Listeners.push_back({++m_NextHandle, std::make_shared<Listener>(std::move(listener))});
        return m_NextHandle;
    }
    void Remove(ListenerHandle handle) {
        if (m_Raising > 0) {  // the list is being walked: blank the entry, drop it afterwards
            for (Entry& e : m_Listeners)
                if (e.handle == handle) e.listener.reset();
            return;
        }
        std::erase_if(m_Listeners, [handle](const Entry& e) { return e.handle == handle; });
    }
    void RemoveAll() {
        if (m_Raising > 0) {
            for (Entry& e : m_Listeners) e.listener.reset();
            return;
        }
        m_Listeners.clear();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(m_Listeners.begin(), m_Listeners.end(), [](const Entry& e) { return e.listener != nullptr; }));
    }
    bool Has(ListenerHandle handle) const {
        return std::any_of(m_Listeners.begin(), m_Listeners.end(),
                           [handle](const Entry& e) { return e.handle == handle && e.listener; });
    }

    // Listeners added while raising wait for the next raise; removed ones are skipped. Raising
    // copies nothing, so an event raised in play costs no allocation.
    void Invoke(Args... args) {
        ++m_Raising;
        const size_t count = m_Listeners.size();
        for (size_t i = 0; i < count && i < m_Listeners.size(); ++i) {
            std::shared_ptr<Listener> listener = m_Listeners[i].listener;  // survives its own removal
            if (listener) (*listener)(args...);
        }
        if (--m_Raising == 0) std::erase_if(m_Listeners, [](const Entry& e) { return !e.listener; });
    }

private:
    struct Entry {
        ListenerHandle handle;
        std::shared_ptr<Listener> listener;  // empty once removed while raising
    };
    std::vector<Entry> m_Listeners;
    ListenerHandle m_NextHandle = 0;
    int m_Raising = 0;
};
