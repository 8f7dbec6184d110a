/*
 * Moves a bubble between its states and links its effects through their play and completion
 * listeners, which Assign_Event must add first. TurnOn and Pop change status at once, ahead of the
 * effects they start, while the return to NORMAL waits for the error reset effect or the fade to
 * end.
 */
#include "gameplay/BubbleController.h"

#include <algorithm>

#include "engine/FeedbackPlayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "gameplay/WrongTouchMark.h"

void BubbleController::Assign_Event() {
    // A second pass would add the listeners again, and each completion would run its handler
    // twice.
    if (m_EventsAssigned) return;
    m_EventsAssigned = true;
    if (fb_Touch) {
        fb_Touch->onComplete.Add([this] { OnPop_Complete(); });
        fb_Touch->onPlay.Add([this] { OnPop_Play(); });
    }
    if (fb_Error_Transit) fb_Error_Transit->onComplete.Add([this] { ErrorFeelback_Complete(); });
    if (fb_Fill) fb_Fill->onComplete.Add([this] { FillFeelback_Complete(); });
}

void BubbleController::TurnOn() {
    if (error) error->SetActive(false);
    if (wrongTouch) wrongTouch->gameObject()->SetActive(false);
    if (border) border->SetActive(true);
    status = BubbleState::FULL;
    if (fb_Fill) fb_Fill->Play();
}

void BubbleController::Pop() {
    Log::Info("Pop");
    status = BubbleState::POPPED;
    if (!fb_Touch) return;
    if (!fb_Fill || !fb_Fill->IsPlaying()) {
        fb_Touch->Play();
        return;
    }
    // Still lighting up: the pop effect waits for the light-up to finish, the state does not.
    if (m_DeferredPop != 0) fb_Fill->onComplete.Remove(m_DeferredPop);
    // This listener stays registered after it fires, until OnPop_Complete removes it; left in
    // place, it would make a later light-up end in a pop.
    m_DeferredPop = fb_Fill->onComplete.Add([this] {
        if (fb_Touch) fb_Touch->Play();
    });
}

void BubbleController::ErrorOn() {
    if (border) border->SetActive(false);
    if (fb_Error) fb_Error->Play();
}

void BubbleController::MarkWrongTouch() {
    if (wrongTouch) wrongTouch->Play();
}

void BubbleController::ErrorTransit() {
    if (fb_Error_Transit) fb_Error_Transit->Play();
}

void BubbleController::Transit(float fadeDuration) { StartRoutine(C_Transit(fadeDuration)); }

Routine BubbleController::C_Transit(float fadeDuration) {
    m_FadeDuration = fadeDuration;
    m_FadeElapsed = 0;
    if (transit) transit->SetFloat("_Power", startAlpha);
    status = BubbleState::TRANSIT;
    if (meshRenderer) meshRenderer->material = transit;
    // A duration of 0 skips the loop, so the division below never sees it and the bubble goes
    // straight to its unlit look.
    while (m_FadeElapsed < m_FadeDuration) {
        m_FadeElapsed += Time::deltaTime();
        // The last frame may overshoot the duration, so t is held at 1. Fading from 1 to 0 over
        // 0.5 seconds, 0.125 elapsed gives t = 0.25 and a power of 0.75.
        float t = std::clamp(m_FadeElapsed / m_FadeDuration, 0.0f, 1.0f);
        if (transit) transit->SetFloat("_Power", startAlpha + t * (endAlpha - startAlpha));
        co_await WaitFrame{};
    }
    if (transit) transit->SetFloat("_Power", endAlpha);
    if (meshRenderer) meshRenderer->material = normal;
    status = BubbleState::NORMAL;
}

void BubbleController::OnReset() {
    if (m_IdleParticle) m_IdleParticle->SetActive(false);
    if (wrongTouch) wrongTouch->gameObject()->SetActive(false);
}

bool BubbleController::HasEffectPlaying() const {
    for (const FeedbackPlayer* player : {fb_Touch, fb_Error, fb_Fill, fb_Error_Transit})
        if (player && player->IsPlaying()) return true;
    return false;
}

// Runs when the pop effect starts, so after a deferred pop the ring stays until the light-up has
// finished.
void BubbleController::OnPop_Play() {
    if (border) border->SetActive(false);
}

void BubbleController::OnPop_Complete() {
    if (m_DeferredPop != 0 && fb_Fill) fb_Fill->onComplete.Remove(m_DeferredPop);
    m_DeferredPop = 0;
}

void BubbleController::ErrorFeelback_Complete() { status = BubbleState::NORMAL; }
