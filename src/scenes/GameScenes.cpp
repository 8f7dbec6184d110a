/*
 * Registers the showcase scene directly and leaves the game's scenes to QuilloScenes.
 */
#include "scenes/GameScenes.h"

#include "engine/World.h"
#include "scenes/QuilloScenes.h"
#include "scenes/ShowcaseScene.h"

void RegisterGameScenes(World& world) {
    world.RegisterScene(SHOWCASE_SCENE, BuildShowcaseScene);
    QuilloScenes::Register(world);
}
