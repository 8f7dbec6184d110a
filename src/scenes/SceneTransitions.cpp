#include "scenes/SceneTransitions.h"

#include "art/BackdropArt.h"
#include "engine/CanvasGroup.h"
#include "engine/FeedbackPlayer.h"
#include "engine/FeedbackSteps.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "services/SceneTransititonManager.h"
#include "services/ZorvelSceneManager.h"

namespace SceneTransitions {

namespace {
const Color kCoverColor = Color::FromHex(0x231A42);

FeedbackPlayer* MakeFade(GameObject* parent, const char* name, GameObject* cover, CanvasGroup* group, bool in) {
    auto* player = parent->CreateChild(name)->AddComponent<FeedbackPlayer>();
    // A paused game (time standing still) must still be able to leave its scene.
    player->timeUnscaled = true;
    auto* show = player->AddStep<SetActiveStep>();
    show->SetObject(cover);
    show->activate = true;
    auto* fade = player->AddStep<FadeStep>();
    fade->BindAlpha(group);
    fade->to = in ? 1.f : 0.f;
    fade->duration = FADE_SECONDS;
    fade->ease = in ? EaseType::InOutQuad : EaseType::OutQuad;
    if (!in) {
        // Once uncovered the cover goes away entirely: it would otherwise keep every touch.
        auto* hide = player->AddStep<SetActiveStep>();
        hide->SetObject(cover);
        hide->activate = false;
        hide->delay = FADE_SECONDS;
    }
    return player;
}
}  // namespace

SceneTransititonManager* Install(Scene& scene) {
    GameObject* root = scene.CreateObject("SceneTransition");
    auto* transitions = root->AddComponent<SceneTransititonManager>();
    root->AddComponent<ZorvelSceneManager>();

    // Larger than the reference canvas, so the letterbox bars of any window shape are covered too.
    GameObject* cover = root->CreateChild("FadeCover");
    cover->transform.isRect = true;
    cover->transform.sizeDelta = {1080 * 4, 1920 * 4};
    auto* image = cover->AddComponent<Image>();
    image->color = kCoverColor;
    image->cornerRadius = 0;
    image->raycastTarget = true;  // taps during a change land on the cover, not on the scene below
    auto* group = cover->AddComponent<CanvasGroup>();
    group->alpha = 0;
    cover->SetActive(false);

    transitions->m_FadeInEffect = MakeFade(root, "FadeIn", cover, group, true);
    transitions->m_FadeOutEffect = MakeFade(root, "FadeOut", cover, group, false);
    // A change asked for while the last one is still uncovering covers again from where it is;
    // the two fades never pull the cover both ways at once.
    FeedbackPlayer* fadeIn = transitions->m_FadeInEffect;
    FeedbackPlayer* fadeOut = transitions->m_FadeOutEffect;
    fadeIn->onPlay.Add([fadeOut] { fadeOut->Stop(); });
    fadeOut->onPlay.Add([fadeIn] { fadeIn->Stop(); });

    // Each theme is painted when first shown (the equipped one at once, the others when chosen).
    transitions->m_ListBackgroundSprites.assign(BackdropArt::THEME_COUNT, nullptr);
    transitions->m_PaintTheme = [](int index) { return BackdropArt::Theme(index); };
    return transitions;
}

}  // namespace SceneTransitions
