/*
 * Owns the root objects, whose addresses stay the same as the list grows, and searches by name
 * among the roots themselves before it looks below them.
 */
#include "engine/Scene.h"

Scene::~Scene() {
    for (auto& root : m_Roots)
        if (root) root->DestroyNow();
    m_Roots.clear();
}

GameObject* Scene::CreateObject(const std::string& name) {
    m_Roots.push_back(std::make_unique<GameObject>(name, this));
    return m_Roots.back().get();
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& root : m_Roots)
        if (root->name == name && !root->IsDestroyed()) return root.get();
    for (auto& root : m_Roots)
        if (auto* found = root->FindChild(name)) return found;
    return nullptr;
}
