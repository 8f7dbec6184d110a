#include "scenes/SplashScene.h"

#include "art/Palette.h"
#include "boot/DamagedDatabaseScreen.h"
#include "boot/GameStart.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneKit.h"

namespace SplashScene {

void Build(Scene& scene) {
    SceneKit::CameraAndBackdrop(scene);
    GameObject* canvas = SceneKit::CanvasRoot(scene, "Canvas");
    auto* title = SceneKit::Label(canvas, "Title", "Quillo", {0, 180}, {900, 220}, 180, Palette::Cream);
    title->shadow = true;
    title->outlineWidth = 6;
    title->outlineColor = Palette::Ink;
    SceneKit::Label(canvas, "Tagline", "pop the lit bubbles", {0, 20}, {900, 80}, 48, Palette::Cream.WithAlpha(0.85f));

    auto* start = scene.CreateObject("GameStart")->AddComponent<GameStart>();
    start->damagedScreen = DamagedDatabaseScreen::Create(canvas);
}

void Register(World& world) { world.RegisterScene(NAME, Build); }

}  // namespace SplashScene
