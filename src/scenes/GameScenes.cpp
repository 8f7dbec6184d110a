#include "scenes/GameScenes.h"

#include "engine/World.h"
#include "scenes/ShowcaseScene.h"

std::string RegisterGameScenes(World& world, const AppOptions& options) {
    (void)options;
    world.RegisterScene(SHOWCASE_SCENE, BuildShowcaseScene);
    return SHOWCASE_SCENE;
}
