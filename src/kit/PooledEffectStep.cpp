/*
 * Plays a pooled effect at the target's place. SetTarget keeps an object handle beside the raw
 * transform pointer, and Begin checks the handle before it reads the transform. With no target,
 * manager or copy it does nothing.
 */
#include "kit/PooledEffectStep.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "kit/PoolableObject.h"
#include "kit/PoolingManager.h"

namespace Core {

void PooledEffectStep::SetTarget(Transform* transform) {
    m_Transform = transform;
    m_Object.Set(transform ? transform->gameObject : nullptr);
}

void PooledEffectStep::Begin() {
    if (!m_Object.Get()) return;
    PoolingManager* manager = PoolingManager::Instance();
    if (!manager) return;
    PoolableObject* copy = manager->GetObject(poolId, m_Transform->position(), {});
    if (!copy) return;
    if (auto* particles = copy->gameObject()->GetComponentInChildren<ParticleSystem>(true)) particles->Play();
}

}  // namespace Core
