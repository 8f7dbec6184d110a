#pragma once
// Runs the tweens of one world. Made on first use through World::Service<TweenManager>(); it adds
// itself to the animate phase of the frame, so tweens advance after the timed routines and their
// callbacks run there.
#include <cstddef>
#include <vector>

#include "engine/Tween.h"

class World;

class TweenManager {
public:
    explicit TweenManager(World& world);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(World& world);

    // Takes a new tween into the running set (the Tweens facade does this).
    TweenPtr Add(TweenPtr tween);
    // Kills every running tween with this target id; returns how many.
    int KillAll(const void* target, bool complete = false);
    void KillAll();
    int CountFor(const void* target) const;
    size_t RunningCount() const { return m_Running.size(); }

    void Advance(float scaledDelta, float unscaledDelta);

private:
    World& m_World;
    std::vector<TweenPtr> m_Running;
    std::vector<TweenPtr> m_Stepping;  // reused each frame: tweens may add or kill tweens mid-step
};
