/*
 * Holds a world's running tweens and steps them in its Animate phase. Callbacks may add or kill
 * tweens during a walk, so stepping and killing go over a separate list, and tweens that are over
 * are erased from the running list afterwards.
 */
#include "engine/TweenManager.h"

#include <algorithm>
#include <limits>

#include "engine/World.h"

// Both callbacks capture this manager, so it must live as long as the world may call them.
TweenManager::TweenManager(World& world) : m_World(world) {
    world.AddPhaseHook(FramePhase::Animate, [this](float) { Advance(m_World.deltaTime, m_World.unscaledDeltaTime); });
    // A running tween, even one still waiting on its delay, needs every frame.
    world.AddWakeCheck([this] { return m_Running.empty() ? std::numeric_limits<float>::infinity() : 0.0f; });
}

TweenManager& TweenManager::Of(World& world) { return world.Service<TweenManager>(); }

TweenPtr TweenManager::Add(TweenPtr tween) {
    if (tween) m_Running.push_back(tween);
    return tween;
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    if (m_Running.empty()) return;
    long frame = m_World.frameCount;
    // The copied pointers keep each tween alive through its step, and a tween added by a callback
    // waits for a later frame.
    m_Stepping.assign(m_Running.begin(), m_Running.end());
    for (auto& tween : m_Stepping)
        if (tween->m_MadeInFrame != frame) tween->Advance(scaledDelta, unscaledDelta);
    m_Stepping.clear();
    std::erase_if(m_Running, [](const TweenPtr& t) { return !t->IsPlaying() || t->OwnerGone(); });
}

int TweenManager::KillAll(const void* target, bool complete) {
    // Collected first because a completion callback may add to m_Running and invalidate the loop's
    // iterators.
    std::vector<TweenPtr> matching;
    for (auto& t : m_Running)
        if (t->target() == target && t->IsPlaying()) matching.push_back(t);
    for (auto& t : matching) t->Kill(complete);
    std::erase_if(m_Running, [](const TweenPtr& t) { return !t->IsPlaying(); });
    return static_cast<int>(matching.size());
}

void TweenManager::KillAll() {
    // Emptied before the kills; no end value is written and no OnComplete raised.
    auto all = std::move(m_Running);
    m_Running.clear();
    for (auto& t : all) t->Kill(false);
}

// Tweens still waiting on their delay count too.
int TweenManager::CountFor(const void* target) const {
    return static_cast<int>(std::count_if(m_Running.begin(), m_Running.end(),
                                          [target](const TweenPtr& t) { return t->target() == target && t->IsPlaying(); }));
}
