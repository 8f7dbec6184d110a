#pragma once
// One timed step of a feedback player. The player calls, over one play:
//   Begin()          when the play reaches the step's delay,
//   Apply(progress)  every frame while it runs, progress 0..1 of its duration (raw: steps ease
//                    it themselves), and Apply(1) on the frame it ends,
//   End()            right after that last Apply,
//   Halt()           instead, when the player is stopped or restarted while the step runs.
// Prepare() takes the starting values the step returns to or starts from. The scene may prepare
// one step or the whole player; on its first play a player prepares the steps nobody prepared.
#include <memory>
#include <string>

#include "engine/Ease.h"

class GameObject;

class FeedbackStep {
public:
    virtual ~FeedbackStep() = default;

    std::string label;
    float delay = 0;
    float duration = 0;
    EaseType ease = Ease::Default;
    bool active = true;  // an inactive step is skipped

    float EndTime() const { return delay + duration; }

    virtual void Prepare() { m_Prepared = true; }
    bool IsPrepared() const { return m_Prepared; }
    virtual void Begin() {}
    virtual void Apply(float /*progress*/) {}
    virtual void End() {}
    virtual void Halt() {}

protected:
    bool m_Prepared = false;
    float Eased(float progress) const { return Ease::Evaluate(ease, progress); }
};

// Remembers an object a step works on and whether it still exists, so a step never touches an
// object destroyed before the player plays.
class StepObject {
public:
    void Set(GameObject* object);
    GameObject* Get() const;  // null once the object is gone
private:
    GameObject* m_Object = nullptr;
    std::weak_ptr<const void> m_Token;
};
