#pragma once
// A stock of inactive copies of one template, handed out and taken back. Copies are made up to a
// cap; when every copy is out, the one out longest is handed out again. The shrink step (Update)
// gives back surplus copies after a minute without a hand-out, one every half second, down to
// the pool's minimum; only the pool's owner calls it.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/PoolTemplate.h"

class GameObject;

namespace Core {

class PoolableObject;

class ObjectPool {
public:
    static constexpr float NEVER = std::numeric_limits<float>::infinity();

    ObjectPool(std::string id, const PoolTemplate* poolTemplate, int minSize, int maxSize, bool autoShrink,
               float autoReleaseDelay, GameObject* parent);

    PoolableObject* GetObject();
    bool TryPoolObject(PoolableObject* obj);
    static PoolableObject* CreateNewObject(const PoolTemplate* poolTemplate, GameObject* parent, const std::string& poolId);
    void Update();

    const std::string& Id() const { return m_Id; }
    bool IsInitialized() const { return m_Initialized; }
    int CurrentSize() const { return m_CurrentSize; }
    int MaxSize() const { return m_MaxSize; }
    const std::vector<PoolableObject*>& AvailableObjects() const { return m_AvailableObjects; }
    const std::vector<PoolableObject*>& InUseObjects() const { return m_InUseObjects; }

private:
    static float Now();

    std::optional<PoolTemplate> m_Template;  // the recipe every copy is made from
    GameObject* m_Parent = nullptr;
    std::string m_Id;
    std::vector<PoolableObject*> m_AvailableObjects;  // a stack: the last given back goes out first
    std::vector<PoolableObject*> m_InUseObjects;
    int m_MinSize = 0;
    int m_MaxSize = 0;
    int m_CurrentSize = 0;
    bool m_Initialized = false;
    float m_LastObjectGetTime = 0;
    bool m_AutoShrink = false;
    float m_NextShrinkTime = 0;
    float m_AutoReleaseDelay = NEVER;
};

}  // namespace Core
