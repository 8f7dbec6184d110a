/*
 * Keeps the object tree and decides when component callbacks run. Every change of state or parent
 * compares activeInHierarchy before and after, and only a real change walks the subtree with
 * PropagateActive. While the scene is building, only flags and links change and no callback runs
 * from here. Destruction has two stages: Destroy marks and queues, DestroyNow runs the closing
 * callbacks.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/World.h"

GameObject::GameObject(std::string name_, Scene* scene) : name(std::move(name_)), m_Scene(scene) {
    transform.gameObject = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_Parent)
        if (!o->m_Active) return false;
    return true;
}

static bool SceneBuilding(const Scene* scene) { return scene && scene->IsBuilding(); }

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (!SceneBuilding(m_Scene) && activeInHierarchy() && !m_Destroyed) ActivateComponents();
}

// Two passes, so the Awake calls pending here come before the OnEnable calls. Each flag is set
// before its callback, so a nested run started by AddComponent doesn't repeat it. A callback may
// destroy or switch off the object, hence the check after each; components not reached keep their
// flags clear for a later activation.
void GameObject::ActivateComponents() {
    // Awake and OnEnable may add components: walk by index.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (!c->m_Awoken) {
            c->m_Awoken = true;
            c->Awake();
            if (m_Destroyed || !activeInHierarchy()) return;
        }
    }
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (c->m_Awoken && c->m_Enabled && !c->m_EnabledCalled) {
            c->m_EnabledCalled = true;
            c->OnEnable();
            if (m_Destroyed || !activeInHierarchy()) return;
        }
    }
}

// Children that are switched off themselves are skipped in both directions, since their subtrees
// were inactive before and stay so.
void GameObject::PropagateActive(bool nowActive) {
    if (nowActive) {
        if (!m_Active) return;
        ActivateComponents();
    } else {
        for (auto& c : m_Components)
            if (c->m_EnabledCalled) {
                c->m_EnabledCalled = false;
                c->StopAllRoutines();
                c->OnDisable();
            }
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i]->m_Active) m_Children[i]->PropagateActive(nowActive);
}

void GameObject::SetActive(bool active) {
    if (m_Active == active) return;
    bool wasActive = activeInHierarchy();
    m_Active = active;
    bool nowActive = activeInHierarchy();
    // Under an inactive parent both values are false, so only the flag changes.
    if (wasActive == nowActive || SceneBuilding(m_Scene)) return;
    if (nowActive) {
        PropagateActive(true);
    } else {
        m_Active = true;  // walk the subtree as it was, then switch off
        PropagateActive(false);
        m_Active = false;
    }
}

GameObject* GameObject::CreateChild(const std::string& childName) {
    auto child = std::make_unique<GameObject>(childName, m_Scene);
    child->m_Parent = this;
    child->transform.isRect = transform.isRect;
    GameObject* raw = child.get();
    m_Children.push_back(std::move(child));
    return raw;
}

// Direct children win over deeper matches; after that the search goes depth first, in sibling
// order.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& child : m_Children)
        if (child->name == childName) return child.get();
    for (auto& child : m_Children)
        if (auto* found = child->FindChild(childName)) return found;
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is moved out before the erase, which would otherwise free the object. m_Scene
    // stays as it was, and SetParent(nullptr) relies on it to find the root list.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_Parent = nullptr;
    return self;
}

void GameObject::AdoptScene(Scene* scene) {
    m_Scene = scene;
    for (auto& child : m_Children) child->AdoptScene(scene);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == m_Parent) return;
    bool wasActive = activeInHierarchy();
    auto self = Detach();
    if (newParent) {
        m_Parent = newParent;
        AdoptScene(newParent->m_Scene);
        newParent->m_Children.push_back(std::move(self));
    } else {
        m_Scene->m_Roots.push_back(std::move(self));
    }
    // The new ancestors count now: an active object moved under an inactive parent gets OnDisable,
    // with its new parent already in place.
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && !SceneBuilding(m_Scene)) {
        if (nowActive) {
            PropagateActive(true);
        } else {
            bool own = m_Active;
            m_Active = true;
            PropagateActive(false);
            m_Active = own;
        }
    }
}

void GameObject::SetAsLastSibling() {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    // With siblings A B C D, moving B gives A C D B; the others keep their order.
    std::rotate(it, it + 1, siblings.end());
}

int GameObject::SiblingIndex() const {
    auto& siblings = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::Destroy(GameObject* object) {
    // The flag also keeps an object from being queued twice.
    if (!object || object->m_Destroyed) return;
    object->m_Destroyed = true;
    World::Current().m_ToDestroy.push_back(object);
}

void GameObject::DestroyNow() {
    // An object queued along with its parent is reached twice; the second visit does nothing.
    if (m_TornDown) return;
    m_TornDown = true;
    for (auto& child : m_Children) child->DestroyNow();
    for (auto& c : m_Components) {
        if (c->m_EnabledCalled) {
            c->m_EnabledCalled = false;
            c->OnDisable();
        }
        c->StopAllRoutines();
        // A component that never had Awake gets no OnDestroy.
        if (c->m_Awoken) c->OnDestroy();
    }
    m_Destroyed = true;
}

void GameObject::KeepAcrossScenes(GameObject* object) {
    GameObject* root = object;
    while (root->m_Parent) root = root->m_Parent;
    Scene& persistent = World::Current().persistentScene();
    if (root->m_Scene == &persistent) return;
    // Detach must come before AdoptScene, because it looks up the old scene's root list through
    // m_Scene.
    auto self = root->Detach();
    root->AdoptScene(&persistent);
    persistent.m_Roots.push_back(std::move(self));
}
