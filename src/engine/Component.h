#pragma once
// Base of every behaviour. The engine calls, in this order over a component's life:
// Awake (once, when its object first becomes active), OnEnable (each time it becomes active),
// Start (once, before its first Update), Update (every frame while active), OnDisable, OnDestroy.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Routine.h"

class GameObject;
struct Transform;

class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return m_GameObject; }
    Transform& transform() const;
    bool isActiveAndEnabled() const;
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    // Timed routines owned by this component: they end when it is destroyed or deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // also sets the handle to none
    void StopRoutineId(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Delayed call of a named method: register the method once, then Invoke("Name", seconds).
    void RegisterMethod(const std::string& name, std::function<void()> method);
    void Invoke(const std::string& name, float delaySeconds);
    void CancelInvoke();

    template <typename T> T* GetComponent() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnabledCalled = false;  // OnEnable ran and OnDisable has not yet
    std::map<std::string, std::function<void()>> m_Methods;
    std::vector<RoutineHandle> m_Invokes;
};
