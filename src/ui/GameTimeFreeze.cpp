/*
 * Sets the world's timeScale to 0 on enable and to 1 on disable, without remembering an earlier
 * scale.
 */
#include "ui/GameTimeFreeze.h"

#include "engine/World.h"

bool GameTimeFreeze::AnyShown(const GameTimeFreeze* except) {
    World* world = World::CurrentOrNull();
    if (!world) return false;
    for (GameTimeFreeze* freeze : world->FindAll<GameTimeFreeze>(false))
        if (freeze != except && freeze->isActiveAndEnabled()) return true;
    return false;
}

void GameTimeFreeze::OnEnable() {
    if (World* world = World::CurrentOrNull()) world->timeScale = 0;
}

void GameTimeFreeze::OnDisable() {
    // Passing itself leaves this panel out of the search, so only another enabled one keeps time
    // at 0.
    if (World* world = World::CurrentOrNull(); world && !AnyShown(this)) world->timeScale = 1;
}
