#pragma once
// A feedback step that takes a copy from a pool, puts it where the step's target stands and
// plays its particles. The copy goes back by its pool's give-back delay, so effects that overlap
// each have their own copy and none is cut short.
#include <string>

#include "engine/FeedbackStep.h"

struct Transform;

namespace Core {

class PooledEffectStep : public FeedbackStep {
public:
    std::string poolId;
    void SetTarget(Transform* transform);

    void Begin() override;

private:
    StepObject m_Object;
    Transform* m_Transform = nullptr;
};

}  // namespace Core
