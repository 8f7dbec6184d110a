/*
 * Moves copies between two lists, in stock and in use, as GetObject hands them out and
 * TryPoolObject takes them back. GetObject tries the stock first, then makes a new copy while
 * m_CurrentSize is below the cap, then reuses one still in use. Each hand-out records its time,
 * which Update reads to hold off shrinking. A pool built from a null template stays uninitialized,
 * and both calls then log an error and return null or false.
 */
#include "kit/ObjectPool.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "kit/PoolableObject.h"
#include "kit/PoolingManager.h"

namespace Core {
namespace {
constexpr float kShrinkAfterSeconds = 60;
constexpr float kShrinkStepSeconds = 0.5f;
constexpr const char* kNotInitialized = "This pool can not be used, it's not initialized properly!";
}  // namespace

float ObjectPool::Now() {
    World* world = World::CurrentOrNull();
    return world ? world->time : 0;
}

ObjectPool::ObjectPool(std::string id, const PoolTemplate* poolTemplate, int minSize, int maxSize, bool autoShrink,
                       float autoReleaseDelay, GameObject* parent) {
    if (!poolTemplate) {
        Log::Error("You want to create an object pool for an object that is null!!");
        return;
    }
    m_Template = *poolTemplate;
    m_Parent = parent;
    m_Id = std::move(id);
    m_MinSize = minSize;
    // A cap below the minimum is raised to it: minimum 10 and maximum 5 give a cap of 10. A
    // negative minimum makes no copies here.
    m_MaxSize = std::max(maxSize, minSize);
    m_CurrentSize = std::max(minSize, 0);
    m_AvailableObjects.reserve(static_cast<size_t>(std::max(m_MaxSize, 0)));
    m_InUseObjects.reserve(static_cast<size_t>(std::max(m_MaxSize, 0)));
    for (int i = 0; i < m_CurrentSize; ++i) {
        PoolableObject* copy = CreateNewObject(&*m_Template, m_Parent, m_Id);
        if (!copy) continue;
        copy->gameObject()->SetActive(false);
        m_AvailableObjects.push_back(copy);
    }
    m_AutoReleaseDelay = autoReleaseDelay;
    m_AutoShrink = autoShrink;
    m_Initialized = true;
}

PoolableObject* ObjectPool::CreateNewObject(const PoolTemplate* poolTemplate, GameObject* parent, const std::string& poolId) {
    if (!poolTemplate) return nullptr;
    GameObject* object = poolTemplate->Instantiate(parent);
    if (!object) return nullptr;
    auto* poolable = object->GetComponent<PoolableObject>();
    // A marker the recipe has already added is used as it is. The id set next is what
    // TryPoolObject checks.
    if (!poolable) poolable = object->AddComponent<PoolableObject>();
    poolable->Init(poolId);
    return poolable;
}

PoolableObject* ObjectPool::GetObject() {
    if (!m_Initialized) {
        Log::Error(kNotInitialized);
        return nullptr;
    }
    PoolableObject* copy = nullptr;
    if (!m_AvailableObjects.empty()) {
        copy = m_AvailableObjects.back();
        m_AvailableObjects.pop_back();
        m_InUseObjects.push_back(copy);
    } else if (m_CurrentSize < m_MaxSize) {
        ++m_CurrentSize;
        copy = CreateNewObject(&*m_Template, m_Parent, m_Id);
        if (!copy) return nullptr;
        m_InUseObjects.push_back(copy);
    } else if (!m_InUseObjects.empty()) {
        // Every copy is out: the one out longest goes out again, without being given back first.
        std::swap(m_InUseObjects.front(), m_InUseObjects.back());
        copy = m_InUseObjects.back();
    } else {
        return nullptr;  // a pool of no copies at all
    }
    m_LastObjectGetTime = Now();
    copy->gameObject()->SetActive(true);
    // Listeners run with the copy switched on, but before PoolingManager places it, so they can't
    // rely on its new position.
    copy->OnUse();
    // NEVER is infinity: without a finite delay no timer is queued, and a copy goes back only when
    // someone returns it.
    if (!std::isinf(m_AutoReleaseDelay))
        if (PoolingManager* manager = PoolingManager::Instance()) manager->QueueObjectRelease(copy, m_AutoReleaseDelay);
    return copy;
}

bool ObjectPool::TryPoolObject(PoolableObject* obj) {
    if (!m_Initialized) {
        Log::Error(kNotInitialized);
        return false;
    }
    if (!obj) {
        Log::Error("The object you want to pool is null!!");
        return false;
    }
    if (obj->PoolId() != m_Id) {
        Log::Error("You want to put an object back in this pool, but it doesn't belong here!!");
        return false;
    }
    // A copy already back in stock (given back by hand, then by its timer) stays there once:
    // stocked twice, it would be handed out twice at the same time.
    if (std::find(m_AvailableObjects.begin(), m_AvailableObjects.end(), obj) != m_AvailableObjects.end()) return true;
    auto it = std::find(m_InUseObjects.begin(), m_InUseObjects.end(), obj);
    if (it != m_InUseObjects.end()) m_InUseObjects.erase(it);
    m_AvailableObjects.push_back(obj);
    // Listeners run after the lists are updated, so a nested give-back of the same copy ends at
    // the stock check above.
    obj->OnReleased();
    GameObject* object = obj->gameObject();
    if (object->parent() != m_Parent) {
        // A copy that was handed out under another parent returns under the pool's. Its world
        // position is saved and set again so that the change of parent doesn't shift it.
        Vector3 world = object->transform.position();
        object->SetParent(m_Parent);
        object->transform.SetPosition(world);
    }
    object->SetActive(false);
    return true;
}

void ObjectPool::Update() {
    if (!m_AutoShrink || static_cast<int>(m_AvailableObjects.size()) <= m_MinSize) return;
    float now = Now();
    // Both waits must pass: after a last hand-out at 100 s, the first copy goes after 160 s and
    // the next at least half a second later.
    if (now <= m_LastObjectGetTime + kShrinkAfterSeconds || now <= m_NextShrinkTime) return;
    PoolableObject* surplus = m_AvailableObjects.back();
    m_AvailableObjects.pop_back();
    GameObject::Destroy(surplus->gameObject());  // the whole copy goes, not only its marker
    m_NextShrinkTime = now + kShrinkStepSeconds;
    // Frees room under the cap, so GetObject can make a new copy later.
    --m_CurrentSize;
}

}  // namespace Core
