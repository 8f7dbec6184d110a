#include "scenes/HomeScene.h"

#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "progression/LevelSelectScreen.h"
#include "scenes/SceneKit.h"
#include "scenes/SharedDialogs.h"
#include "scenes/UnsavedNoticeBuilder.h"
#include "services/ZorvelSceneManager.h"
#include "ui/UIIdentify.h"

void HomeModeButtons::Play(GameMode mode) {
    GlobalVariable::g_CurMode = mode;
    ZorvelSceneManager::LoadScene(GlobalVariable::g_Game_Scene);
}

namespace HomeScene {

void Build(Scene& scene) {
    SceneKit::CameraAndBackdrop(scene);
    GameObject* canvas = SceneKit::CanvasRoot(scene, "Canvas");
    GameObject* home = SceneKit::RectChild(canvas, "HomeScreen", {0, 0}, {1080, 1920});
    auto* screen = home->AddComponent<UIIdentify>();
    screen->id = UIID::Home;
    screen->panel = home;
    auto* title = SceneKit::Label(home, "Title", "Quillo", {0, 640}, {900, 200}, 150, Palette::Cream);
    title->shadow = true;
    title->outlineWidth = 5;
    title->outlineColor = Palette::Ink;

    auto* modes = home->AddComponent<HomeModeButtons>();
    struct Entry {
        GameMode mode;
        const char* label;
        Color color;
    };
    const Entry entries[] = {{GameMode::Freeplay, "Freeplay", Palette::Mint},
                             {GameMode::Challenge, "Challenge", Palette::Coral},
                             {GameMode::Memory, "Memory", Palette::Lilac},
                             {GameMode::Level, "Level", Palette::Sky}};
    float y = 220;
    for (const Entry& e : entries) {
        Button* button = SceneKit::LabelledButton(home, std::string("Play") + e.label, e.label, {0, y}, {640, 170},
                                                  e.color);
        const GameMode mode = e.mode;
        button->onClick.Add([modes, mode] { modes->Play(mode); });
        y -= 230;
    }
    AddUnsavedNotice(canvas);
    LevelSelectScreen::AddToHome(canvas);
    SharedDialogs::Build(scene);
}

void Register(World& world) { world.RegisterScene(GlobalVariable::g_Scene_Home, Build); }

}  // namespace HomeScene
