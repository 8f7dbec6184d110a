/*
 * Passes the world to the splash, home and game scenes so that each registers itself.
 */
#include "scenes/QuilloScenes.h"

#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/SplashScene.h"

namespace QuilloScenes {

void Register(World& world) {
    SplashScene::Register(world);
    HomeScene::Register(world);
    GameScene::Register(world);
}

}  // namespace QuilloScenes
