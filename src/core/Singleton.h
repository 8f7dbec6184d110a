#pragma once
// The game's singletons: one template, two lifetimes.
//
// SingletonScope::App: lives for the whole run. Its object survives scene changes; a second
// instance destroys its own object. Instance() returns the registered one, else finds one in the
// loaded scenes, else creates a hidden holder object "[Type]" carrying a new instance.
//
// SingletonScope::Scene: lives with its scene. Registers unless a different instance is
// registered (then it destroys its own object). Instance(), under a lock, returns the registered
// one, else finds one in the scene, else creates an object named after the type carrying it.
//
// Derived classes put their creation step in OnSingletonAwake(), which runs only for the
// instance that registered.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"

template <typename T> std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 ? std::string(name.get()) : std::string(typeid(T).name());
}

enum class SingletonScope { App, Scene };

template <typename T, SingletonScope Scope> class Singleton : public Component {
public:
    static T* Instance() {
        std::lock_guard lock(s_Lock);
        if (s_Instance) return s_Instance;
        auto* world = World::CurrentOrNull();
        if (!world) return nullptr;
        if (T* found = world->FindFirst<T>(true)) return found;
        Scene* home = HolderScene(*world);
        if (!home) return nullptr;
        home->CreateObject(HolderName())->template AddComponent<T>();
        return s_Instance;
    }
    static bool Exists() { return s_Instance != nullptr; }

    void Awake() final {
        if (s_Instance && s_Instance != this) {
            GameObject::Destroy(gameObject());
            return;
        }
        s_Instance = static_cast<T*>(this);
        if constexpr (Scope == SingletonScope::App) GameObject::KeepAcrossScenes(gameObject());
        OnSingletonAwake();
    }
    void OnDestroy() override {
        if (s_Instance == this) s_Instance = nullptr;
    }

protected:
    virtual void OnSingletonAwake() {}

private:
    static Scene* HolderScene(World& world) {
        if constexpr (Scope == SingletonScope::App) return &world.persistentScene();
        else return world.activeScene();
    }
    static std::string HolderName() {
        if constexpr (Scope == SingletonScope::App) return "[" + TypeName<T>() + "]";
        else return TypeName<T>();
    }

    static inline T* s_Instance = nullptr;
    static inline std::recursive_mutex s_Lock;
};

template <typename T> using AppSingleton = Singleton<T, SingletonScope::App>;
template <typename T> using SceneSingleton = Singleton<T, SingletonScope::Scene>;
