#pragma once
// Marks a pooled copy with the id of its pool, and tells its listeners when it is taken out and
// given back.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Core {

class PoolableObject : public Component {
public:
    Event<> OnReleasedEvent;
    Event<> OnUseEvent;

    // Once only: a second call writes an error line and changes nothing.
    void Init(const std::string& poolId);
    void OnUse();
    void OnReleased();
    const std::string& PoolId() const { return m_PoolId; }
    bool IsInitialized() const { return m_Initialized; }

private:
    bool m_Initialized = false;
    std::string m_PoolId;
};

}  // namespace Core
