#pragma once
// A named object of a scene with a transform, components and children. Objects own their
// children and components; a scene owns its root objects.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

class Scene;

class GameObject {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform;
    int layer = 0;

    bool activeSelf() const { return m_Active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return m_Destroyed; }
    // Expires when the object is freed, so tweens and effects tied to it can notice it is gone.
    std::weak_ptr<const void> LifeToken() const { return m_LifeToken; }

    // Components. Added while a scene is being built, Awake and OnEnable wait until the build ends.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <typename T> T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_Children)
            if (includeInactive || child->activeSelf())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !m_Active) return;
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    // Hierarchy.
    GameObject* parent() const { return m_Parent; }
    Scene* scene() const { return m_Scene; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
    GameObject* CreateChild(const std::string& childName);
    GameObject* FindChild(const std::string& childName) const;  // direct or deeper, by name
    void SetParent(GameObject* newParent);                       // keeps the local layout
    void SetAsLastSibling();                                     // drawn on top of its siblings
    int SiblingIndex() const;

    // Removed at the end of the frame; OnDisable and OnDestroy run then.
    static void Destroy(GameObject* object);
    // Keeps the object (a root object) alive across scene loads.
    static void KeepAcrossScenes(GameObject* object);

private:
    friend class Scene;
    friend class World;
    void AttachComponent(std::unique_ptr<Component> component);
    void ActivateComponents();        // Awake/OnEnable for those not yet called
    void PropagateActive(bool nowActive);
    void DestroyNow();               // OnDisable/OnDestroy of this subtree
    std::unique_ptr<GameObject> Detach();
    void AdoptScene(Scene* scene);

    bool m_Active = true;
    bool m_Destroyed = false;
    bool m_TornDown = false;
    Scene* m_Scene;
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::shared_ptr<const int> m_LifeToken = std::make_shared<const int>(0);
};

template <typename T> T* Component::GetComponent() const { return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr; }
