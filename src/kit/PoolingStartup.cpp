#include "kit/PoolingStartup.h"

#include "kit/PoolTemplate.h"
#include "kit/PoolingManager.h"

namespace Core {

void PoolingStartup::Start() {
    PoolingManager* manager = PoolingManager::Instance();
    if (!manager) return;
    for (const EffectInfo& effect : startupEffects) {
        // The first call makes the pool; the rest find it. An effect of no copies makes none.
        for (int i = 0; i < effect.MinSize; ++i)
            manager->CreatePool(effect.Template, effect.MinSize, effect.MaxSize, effect.AutoShrink,
                                effect.Template ? PoolingManager::PoolIdOf(*effect.Template) : "", effect.autoReleaseDelay);
    }
}

}  // namespace Core
