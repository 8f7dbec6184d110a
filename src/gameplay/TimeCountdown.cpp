/*
 * Wraps the countdown widget for the board: it sets start times, forwards completion and plays the
 * closing sounds of a Level game. Without a widget the timer calls do nothing.
 */
#include "gameplay/TimeCountdown.h"

#include "core/GlobalVariable.h"
#include "engine/CountdownWidget.h"
#include "engine/GameObject.h"
#include "gameplay/AudioManager.h"
#include "gameplay/MemoryMode.h"

void TimeCountdown::Awake() {
    // The name must match the one OnTimerRefresh gives to Invoke.
    RegisterMethod("PlayFinishSound", [this] { PlayFinishSound(); });
}

void TimeCountdown::Start() {
    // Only a Level game ticks; the mode is read once, when the timer comes to life in the scene.
    if (GlobalVariable::g_CurMode == GameMode::Level && m_Countdown)
        m_Countdown->onRefresh.Add([this] { OnTimerRefresh(); });
}

void TimeCountdown::ActiveCountDown(bool active) { gameObject()->SetActive(active); }

void TimeCountdown::UpdateFormat(GameMode mode) {
    if (!m_Countdown) return;
    bool precise = mode == GameMode::Challenge || mode == GameMode::Level;
    m_Countdown->format = precise ? unlessChallengeFormat : defaultFormat;
}

void TimeCountdown::StartCountdown(float from) {
    if (!m_Countdown) return;
    m_Countdown->StartTimer();
    // Sets the start value and resets the widget to it, so the timer just started counts from the
    // new time.
    ShowStartTime(from);
}

void TimeCountdown::ShowStartTime(float from) {
    if (!m_Countdown) return;
    if (from == 0) from = countdownTime;
    m_Countdown->startValue = from;
    m_Countdown->ResetTimer();
}

void TimeCountdown::AssignComplete(std::function<void()> callback) {
    if (m_Countdown) m_Countdown->onComplete.Add([callback = std::move(callback)] { callback(); });
}

void TimeCountdown::ClearCompleteEvent() {
    // Removes every completion listener, not just those added through AssignComplete.
    if (m_Countdown) m_Countdown->onComplete.RemoveAll();
}

void TimeCountdown::ForceStop() {
    if (!m_Countdown) return;
    m_Countdown->StopTimer(true);
    m_Countdown->ResetTimer();
}

void TimeCountdown::Pause() {
    if (m_Countdown) m_Countdown->SetEnabled(false);
}

void TimeCountdown::Resume() {
    if (m_Countdown) m_Countdown->SetEnabled(true);
}

void TimeCountdown::PlayFinishSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayCountDown(AUDIO_NAME::FINISH);
}

void TimeCountdown::OnTimerRefresh() {
    float t = m_Countdown->currentTime;
    if (t > 6) return;
    // Ticks once per rounded second. At 5.5 the half rounds to 6, equal to the initial curTimeSec,
    // so the first tick comes just below 5.5. At 0.5 it rounds to 0, and the finishing sound
    // follows 0.4 seconds later.
    int s = RoundHalfToEven(t);
    if (s == curTimeSec) return;
    if (auto* audio = AudioManager::Instance()) audio->PlayCountDown(AUDIO_NAME::TING);
    curTimeSec = s;
    if (s == 0) Invoke("PlayFinishSound", 0.4f);
}
