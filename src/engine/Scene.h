#pragma once
// A loaded scene: a name and its root objects, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return m_Name; }

    GameObject* CreateObject(const std::string& name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    GameObject* Find(const std::string& name) const;  // first object of that name, any depth
    bool IsBuilding() const { return m_Building; }

    template <typename T> void FindComponents(std::vector<T*>& out, bool includeInactive = true) const {
        for (auto& root : m_Roots)
            if (!root->IsDestroyed()) root->GetComponentsInChildren(out, includeInactive);
    }

private:
    friend class GameObject;
    friend class World;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    bool m_Building = false;
};
