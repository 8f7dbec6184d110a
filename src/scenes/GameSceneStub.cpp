/*
 * Fills in for the game scene with a label of the chosen mode and a way back home. The Back button
 * and the Esc key both end in BackToHome::GoHome, so leaving has a single path.
 */
#include "scenes/GameSceneStub.h"

#include "art/Palette.h"
#include "core/GlobalVariable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "scenes/SceneKit.h"
#include "services/ZorvelSceneManager.h"

namespace {
constexpr int KEY_ESCAPE = 27;  // SDLK_ESCAPE
}

void BackToHome::Update() {
    if (Input::KeyDown(KEY_ESCAPE)) GoHome();
}

void BackToHome::GoHome() { ZorvelSceneManager::LoadScene(GlobalVariable::g_Scene_Home); }

namespace GameSceneStub {

void Register(World& world) {
    world.RegisterScene(GlobalVariable::g_Game_Scene, [](Scene& scene) {
        SceneKit::CameraAndBackdrop(scene);
        GameObject* canvas = SceneKit::CanvasRoot(scene, "Canvas");
        // The mode is read when the scene is built, so g_CurMode has to be set before loading.
        SceneKit::Label(canvas, "Mode", std::string(ToString(GlobalVariable::g_CurMode)), {0, 300}, {900, 160}, 110,
                        Palette::Cream);
        auto* back = canvas->AddComponent<BackToHome>();
        Button* button = SceneKit::LabelledButton(canvas, "Back", "Back", {0, -300}, {480, 160}, Palette::Gold);
        // The captured component sits on the canvas, the button's own parent.
        button->onClick.Add([back] { back->GoHome(); });
    });
}

}  // namespace GameSceneStub
