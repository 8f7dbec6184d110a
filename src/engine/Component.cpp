/*
 * Carries out a component's enabling and disabling and ties its timed routines to the current
 * World. SetEnabled pairs OnEnable with OnDisable through m_EnabledCalled, while named delayed
 * calls are ordinary routines whose handles are kept in m_Invokes so they can be cancelled
 * together.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

Transform& Component::transform() const { return m_GameObject->transform; }

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && !m_GameObject->IsDestroyed() && m_GameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // On an inactive or not yet awoken object only the flag changes, and no callback runs from
    // here.
    if (!m_GameObject || !m_GameObject->activeInHierarchy() || !m_Awoken) return;
    if (enabled && !m_EnabledCalled) {
        // Set before the callback, so an OnEnable that disables its own component still gets its
        // OnDisable.
        m_EnabledCalled = true;
        OnEnable();
    } else if (!enabled && m_EnabledCalled) {
        m_EnabledCalled = false;
        // m_Enabled is already false, so OnDisable cannot start new routines after this.
        StopAllRoutines();
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Error("A routine cannot start on an inactive object: " + (m_GameObject ? m_GameObject->name : std::string()));
        return NO_ROUTINE;
    }
    auto& world = World::Current();
    return world.Routines().Start(this, std::move(routine), world.frameCount);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle != NO_ROUTINE) World::Current().Routines().Stop(handle);
    handle = NO_ROUTINE;
}

void Component::StopRoutineId(RoutineHandle handle) {
    if (handle != NO_ROUTINE) World::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    // Works without a current World too, where only the list of delayed calls is emptied.
    if (auto* world = World::CurrentOrNull()) world->Routines().StopAll(this);
    m_Invokes.clear();
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    auto* world = World::CurrentOrNull();
    return world && handle != NO_ROUTINE && world->Routines().IsRunning(handle);
}

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    m_Methods[name] = std::move(method);
}

namespace {
// Both parameters are taken by value because the coroutine outlives the Invoke that made it;
// references would dangle by the time the wait ends.
Routine DelayedCall(float delay, std::function<void()> call) {
    co_await WaitSeconds{delay};
    call();
}
}  // namespace

void Component::Invoke(const std::string& name, float delaySeconds) {
    auto it = m_Methods.find(name);
    if (it == m_Methods.end()) {
        Log::Error("No method named " + name + " to invoke");
        return;
    }
    // The method is copied now, so registering the name again does not alter a pending call. A
    // refused start stores NO_ROUTINE, which CancelInvoke passes over.
    m_Invokes.push_back(StartRoutine(DelayedCall(delaySeconds, it->second)));
}

void Component::CancelInvoke() {
    for (auto id : m_Invokes) StopRoutineId(id);
    m_Invokes.clear();
}
