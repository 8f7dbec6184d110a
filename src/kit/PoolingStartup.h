#pragma once
// Makes the pools its scene needs from the start: one pool for each listed effect, with the
// effect's sizes and give-back delay.
#include <vector>

#include "engine/Component.h"
#include "kit/ObjectPool.h"

namespace Core {

class PoolTemplate;

struct EffectInfo {
    const PoolTemplate* Template = nullptr;
    int MinSize = 5;
    int MaxSize = 10;
    bool AutoShrink = true;
    float autoReleaseDelay = ObjectPool::NEVER;
};

class PoolingStartup : public Component {
public:
    std::vector<EffectInfo> startupEffects;

    void Start() override;
};

}  // namespace Core
