#include "scenes/SplashScene.h"

#include "art/Icons.h"
#include "art/MenuIcons.h"
#include "art/ModeCardArt.h"
#include "art/Palette.h"
#include "boot/DamagedDatabaseScreen.h"
#include "boot/GameStart.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneTransitions.h"
#include "scenes/SharedDialogs.h"
#include "scenes/ThemeBackdrop.h"
#include "services/AnalyticsManager.h"
#include "services/SceneTransititonManager.h"
#include "services/SoundController.h"

namespace SplashScene {

void Build(Scene& scene) {
    // The analytics check answers from a worker thread, and the boot waits for it: asked now, it
    // has answered by the time the save is read, and the home opens without a frame of splash.
    AnalyticsManager::Instance();
    // Likewise a first start's save, whose flush to the disk would otherwise hold up the boot.
    GameStart::MakeSaveAhead();
    SceneTransititonManager* transitions = SceneTransitions::Install(scene);
    scene.CreateObject("SoundController")->AddComponent<SoundController>();  // the music starts with the boot
    SharedDialogs::Build(scene);
    // The home screen's pictures are painted while the save is being read.
    // Of the mode cards only the one the carousel opens on; it starts the others once it is shown.
    ModeCardArt::PaintAhead(GameMode::Freeplay);
    MenuIcons::PaintAhead();
    Icons::PaintAhead();
    // Shown before the save is read: the first theme, which is also the one nobody equipped.
    ThemeBackdrop* backdrop = SceneKit::CameraAndBackdrop(scene);
    backdrop->followTheme = false;
    backdrop->SetSprite(transitions->ThemeSprite(0));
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
