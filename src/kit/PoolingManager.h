#pragma once
// Owns every pool of a scene by id, makes pools on demand for templates, and gives copies back
// automatically after their delay (at most one a frame). Found in the scene, never made by
// asking for it.
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "kit/ObjectPool.h"

namespace Core {

class PoolableObject;
class PoolTemplate;

class PoolingManager : public Component {
public:
    static constexpr float NEVER = ObjectPool::NEVER;

    static PoolingManager* Instance();

    ObjectPool* CreatePool(const PoolTemplate* poolTemplate, int minSize, int maxSize, bool autoShrink,
                           const std::string& poolId, float autoReleaseDelay = NEVER);
    PoolableObject* GetObject(const PoolTemplate* poolTemplate, Vector3 position, Vector3 rotation, GameObject* parent,
                              float autoReleaseDelay = NEVER);
    PoolableObject* GetObject(const PoolTemplate* poolTemplate, Vector3 position, Vector3 rotation);
    PoolableObject* GetObject(const std::string& poolId, Vector3 position, Vector3 rotation, GameObject* parent);
    PoolableObject* GetObject(const std::string& poolId, Vector3 position, Vector3 rotation);
    PoolableObject* GetObject(const std::string& poolId);
    bool ReleaseObject(PoolableObject* obj);
    void QueueObjectRelease(PoolableObject* obj, float delay);

    ObjectPool* FindPool(const std::string& poolId);
    struct QueuedRelease {
        float time;
        PoolableObject* obj;
        std::weak_ptr<const void> life;  // the copy's object may be gone by then
    };
    // Earliest first, no two at the same time.
    const std::vector<QueuedRelease>& QueuedReleases() const { return m_ObjectsToRelease; }
    static std::string PoolIdOf(const PoolTemplate& poolTemplate);

    void Awake() override;
    void Update() override;  // the release step
    void OnDestroy() override;

private:
    static float Now();
    PoolableObject* Place(PoolableObject* copy, Vector3 position, Vector3 rotation, GameObject* parent);

    std::unordered_map<std::string, std::unique_ptr<ObjectPool>> m_Pools;
    std::vector<QueuedRelease> m_ObjectsToRelease;
};

}  // namespace Core
