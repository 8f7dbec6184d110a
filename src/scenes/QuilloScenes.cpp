#include "scenes/QuilloScenes.h"

#include "scenes/GameSceneStub.h"
#include "scenes/HomeScene.h"
#include "scenes/SplashScene.h"

namespace QuilloScenes {

void Register(World& world) {
    SplashScene::Register(world);
    HomeScene::Register(world);
    // Until the real game scene is registered here in its place.
    GameSceneStub::Register(world);
}

}  // namespace QuilloScenes
