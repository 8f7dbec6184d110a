#include "scenes/GameScenes.h"

#include "engine/World.h"
#include "scenes/QuilloScenes.h"
#include "scenes/ShowcaseScene.h"

std::string RegisterGameScenes(World& world, const AppOptions& options) {
    world.RegisterScene(SHOWCASE_SCENE, BuildShowcaseScene);
    QuilloScenes::Register(world);
    return options.showcase ? SHOWCASE_SCENE : QuilloScenes::BOOT_SCENE;
}
