/*
 * Owns the pools by id and a queue of timed give-backs. GetObject by template creates a pool at
 * first use, while the versions taking an id only look one up. A pool with a finite delay calls
 * back into QueueObjectRelease at each hand-out, and Update later returns the copy through
 * ReleaseObject, which finds the pool by the id stored on the copy. The queue stays sorted by
 * time, so Update needs to look only at its front.
 */
#include "kit/PoolingManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "kit/PoolTemplate.h"
#include "kit/PoolableObject.h"

namespace Core {
namespace {
constexpr size_t kPoolCapacity = 50;
constexpr size_t kReleaseCapacity = 256;  // queued give-backs held without growing during play
constexpr int kDefaultMinSize = 10;
constexpr int kDefaultMaxSize = 30;
PoolingManager* g_Instance = nullptr;
}  // namespace

PoolingManager* PoolingManager::Instance() {
    // While no manager is registered by Awake, the world is searched instead, and the result isn't
    // stored.
    if (g_Instance) return g_Instance;
    World* world = World::CurrentOrNull();
    return world ? world->FindFirst<PoolingManager>(true) : nullptr;
}

float PoolingManager::Now() {
    World* world = World::CurrentOrNull();
    return world ? world->time : 0;
}

void PoolingManager::Awake() {
    if (!g_Instance) g_Instance = this;
    m_Pools.reserve(kPoolCapacity);
    m_ObjectsToRelease.reserve(kReleaseCapacity);
}

void PoolingManager::OnDestroy() {
    // A second manager that goes away must not clear the registered one.
    if (g_Instance == this) g_Instance = nullptr;
}

std::string PoolingManager::PoolIdOf(const PoolTemplate& poolTemplate) { return std::to_string(poolTemplate.InstanceId()); }

ObjectPool* PoolingManager::FindPool(const std::string& poolId) {
    auto it = m_Pools.find(poolId);
    return it == m_Pools.end() ? nullptr : it->second.get();
}

ObjectPool* PoolingManager::CreatePool(const PoolTemplate* poolTemplate, int minSize, int maxSize, bool autoShrink,
                                       const std::string& poolId, float autoReleaseDelay) {
    // An existing pool wins, and the template, sizes and delay passed here are then ignored.
    if (ObjectPool* existing = FindPool(poolId)) return existing;
    auto pool = std::make_unique<ObjectPool>(poolId, poolTemplate, minSize, maxSize, autoShrink, autoReleaseDelay, gameObject());
    ObjectPool* raw = pool.get();
    m_Pools.emplace(poolId, std::move(pool));  // kept even when its construction failed
    return raw;
}

PoolableObject* PoolingManager::Place(PoolableObject* copy, Vector3 position, Vector3 rotation, GameObject* parent) {
    if (!copy) return nullptr;
    GameObject* object = copy->gameObject();
    object->transform.SetPosition(position);
    object->transform.localEulerAngles = rotation;
    if (parent && object->parent() != parent) {
        object->SetParent(parent);
        // Set again because changing the parent may move the copy. The position is in world space,
        // the rotation local.
        object->transform.SetPosition(position);
    }
    return copy;
}

PoolableObject* PoolingManager::GetObject(const PoolTemplate* poolTemplate, Vector3 position, Vector3 rotation,
                                          GameObject* parent, float autoReleaseDelay) {
    if (!poolTemplate) return nullptr;
    std::string id = PoolIdOf(*poolTemplate);
    ObjectPool* pool = FindPool(id);
    // The delay counts only when the pool is made: after a first call with 2 s, a later one with 5
    // s still queues its copy for 2 s.
    if (!pool) pool = CreatePool(poolTemplate, kDefaultMinSize, kDefaultMaxSize, true, id, autoReleaseDelay);
    return Place(pool->GetObject(), position, rotation, parent);
}

PoolableObject* PoolingManager::GetObject(const PoolTemplate* poolTemplate, Vector3 position, Vector3 rotation) {
    return GetObject(poolTemplate, position, rotation, nullptr, NEVER);
}

PoolableObject* PoolingManager::GetObject(const std::string& poolId, Vector3 position, Vector3 rotation, GameObject* parent) {
    ObjectPool* pool = FindPool(poolId);
    return pool ? Place(pool->GetObject(), position, rotation, parent) : nullptr;
}

PoolableObject* PoolingManager::GetObject(const std::string& poolId, Vector3 position, Vector3 rotation) {
    return GetObject(poolId, position, rotation, nullptr);
}

PoolableObject* PoolingManager::GetObject(const std::string& poolId) {
    ObjectPool* pool = FindPool(poolId);
    return pool ? pool->GetObject() : nullptr;
}

bool PoolingManager::ReleaseObject(PoolableObject* obj) {
    if (!obj) return false;
    ObjectPool* pool = FindPool(obj->PoolId());
    if (!pool) {
        Log::Info("key not found: " + obj->PoolId());
        return false;
    }
    return pool->TryPoolObject(obj);
}

void PoolingManager::QueueObjectRelease(PoolableObject* obj, float delay) {
    // Due times are kept distinct: if 12 is taken, the entry moves 0.05 to 0.5 s later until its
    // time is free. The delay must be finite, because infinity plus any step is still infinity and
    // a second such entry would loop forever.
    float t = Now() + delay;
    auto taken = [this](float time) {
        return std::any_of(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(),
                           [time](const QueuedRelease& entry) { return entry.time == time; });
    };
    while (taken(t)) t += Random::Range(0.05f, 0.5f);
    auto at = std::upper_bound(m_ObjectsToRelease.begin(), m_ObjectsToRelease.end(), t,
                               [](float time, const QueuedRelease& entry) { return time < entry.time; });
    m_ObjectsToRelease.insert(at, {t, obj, obj ? obj->gameObject()->LifeToken() : std::weak_ptr<const void>()});
}

void PoolingManager::Update() {
    if (m_ObjectsToRelease.empty() || Now() <= m_ObjectsToRelease.front().time) return;
    // Copied out because the erase would invalidate a reference. One entry goes per call, so three
    // due together take three updates.
    QueuedRelease due = m_ObjectsToRelease.front();
    m_ObjectsToRelease.erase(m_ObjectsToRelease.begin());
    // A copy destroyed while it waited, such as by a shrinking pool, is skipped before its pointer
    // is used.
    if (!due.life.expired()) ReleaseObject(due.obj);
}

}  // namespace Core
