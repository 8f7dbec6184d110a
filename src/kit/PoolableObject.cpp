/*
 * Ties a copy to one pool by the id its first Init stores, and passes use and release on as
 * events.
 */
#include "kit/PoolableObject.h"

#include "engine/Log.h"

namespace Core {

void PoolableObject::Init(const std::string& poolId) {
    if (m_Initialized) {
        Log::Error("You are attempting to initialize a poolable object, but it's already initialized!!");
        return;
    }
    m_PoolId = poolId;
    m_Initialized = true;
}

void PoolableObject::OnUse() { OnUseEvent.Invoke(); }
void PoolableObject::OnReleased() { OnReleasedEvent.Invoke(); }

}  // namespace Core
