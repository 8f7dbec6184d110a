/*
 * Runs feedback players frame by frame and moves each one's steps through waiting, running and
 * done. Play registers the player with the world's runner and evaluates it at once; after that the
 * runner advances it each frame until it completes, stops or is destroyed. Steps and listeners may
 * call back into the player, so each play has an id, and a walk whose id has changed gives up.
 */
#include "engine/FeedbackPlayer.h"

#include <algorithm>
#include <limits>

#include "engine/TweenManager.h"
#include "engine/World.h"

namespace {
constexpr double REACHED = 1e-5;  // as for tweens: a frame sum this close to an end reaches it
}

FeedbackRunner::FeedbackRunner(World& world) : m_World(world) {
    world.Service<TweenManager>();  // its hook first: players advance after the tweens
    world.AddPhaseHook(FramePhase::Animate, [this](float dt) { Advance(dt); });
    // Asks for no wait while anything plays and for an endless one when idle.
    world.AddWakeCheck([this] { return m_Playing.empty() ? std::numeric_limits<float>::infinity() : 0.0f; });
}

// A restart adds a player that is already listed; a second entry would advance it twice a frame.
void FeedbackRunner::Add(FeedbackPlayer* player) {
    if (std::find(m_Playing.begin(), m_Playing.end(), player) == m_Playing.end()) m_Playing.push_back(player);
}

// Blanks the entry in the walked copy instead of erasing it, so the indices in Advance stay valid
// and no pointer to a destroyed player is left behind.
void FeedbackRunner::Remove(FeedbackPlayer* player) {
    std::erase(m_Playing, player);
    std::replace(m_Stepping.begin(), m_Stepping.end(), player, static_cast<FeedbackPlayer*>(nullptr));
}

size_t FeedbackRunner::PlayingCount() const { return m_Playing.size(); }

void FeedbackRunner::Advance(float scaledDelta) {
    if (m_Playing.empty()) return;
    // Walks a copy, since callbacks add and remove players; one added now waits for the next
    // frame.
    m_Stepping = m_Playing;
    for (size_t i = 0; i < m_Stepping.size(); ++i) {
        FeedbackPlayer* player = m_Stepping[i];
        if (!player) continue;  // removed by an earlier player's callback
        player->Advance(player->timeUnscaled ? m_World.unscaledDeltaTime : scaledDelta, m_World.frameCount);
    }
    m_Stepping.clear();
}

FeedbackPlayer::~FeedbackPlayer() { Unregister(); }

void FeedbackPlayer::OnDestroy() {
    m_Playing = false;
    ++m_PlayId;
    Unregister();
}

void FeedbackPlayer::Unregister() {
    if (m_Runner) m_Runner->Remove(this);
    m_Runner = nullptr;
}

void FeedbackPlayer::Prepare() {
    for (auto& step : m_Steps) step->Prepare();
    m_Prepared = true;
}

// The latest end, not the sum: steps ending at 0.7 and 0.6 give 0.7.
float FeedbackPlayer::TotalDuration() const {
    float total = 0;
    for (auto& step : m_Steps)
        if (step->active) total = std::max(total, step->EndTime());
    return total;
}

void FeedbackPlayer::HaltRunning() {
    for (size_t i = 0; i < m_Steps.size(); ++i)
        if (m_States[i] == StepState::Running) {
            // Marked before Halt, so a call back into the player cannot halt the same step twice.
            m_States[i] = StepState::Done;
            m_Steps[i]->Halt();
        }
}

void FeedbackPlayer::Play() {
    if (gameObject() && gameObject()->IsDestroyed()) return;
    if (!m_Prepared) {
        for (auto& step : m_Steps)
            if (!step->IsPrepared()) step->Prepare();
        m_Prepared = true;
    }
    // Must come before the states are reset, or the running steps could no longer be found and
    // halted.
    if (m_Playing) HaltRunning();
    unsigned id = ++m_PlayId;
    m_Playing = true;
    m_Elapsed = 0;
    std::fill(m_States.begin(), m_States.end(), StepState::Waiting);
    World* world = World::CurrentOrNull();
    m_PlayedInFrame = world ? world->frameCount : -1;
    if (world && !m_Runner) {
        m_Runner = &world->Service<FeedbackRunner>();
        m_Runner->Add(this);
    } else if (m_Runner) {
        m_Runner->Add(this);
    }
    onPlay.Invoke();
    if (id != m_PlayId) return;  // a listener stopped or replayed it
    Evaluate();
}

void FeedbackPlayer::Stop() {
    if (!m_Playing) return;
    // Ends any Evaluate still on the stack, which returns after its current callback.
    ++m_PlayId;
    m_Playing = false;
    HaltRunning();
    if (m_Runner) m_Runner->Remove(this);
}

void FeedbackPlayer::Advance(float deltaTime, long frame) {
    // The frame that called Play has already been evaluated at zero elapsed time, so its delta is
    // not counted.
    if (!m_Playing || frame == m_PlayedInFrame) return;
    m_Elapsed += deltaTime;
    Evaluate();
}

void FeedbackPlayer::Evaluate() {
    unsigned id = m_PlayId;
    bool allDone = true;
    for (size_t i = 0; i < m_Steps.size(); ++i) {
        FeedbackStep& step = *m_Steps[i];
        if (!step.active) continue;
        if (m_States[i] == StepState::Waiting) {
            if (m_Elapsed + REACHED < step.delay) {
                allDone = false;
                continue;
            }
            m_States[i] = StepState::Running;
            step.Begin();
            if (id != m_PlayId) return;
        }
        if (m_States[i] == StepState::Running) {
            double run = m_Elapsed - step.delay;
            // A step without duration is over at once, which also avoids dividing by zero. With
            // delay 0.2, duration 0.5 and 0.45 elapsed, run is 0.25 and progress 0.5.
            bool over = step.duration <= 0 || run + REACHED >= step.duration;
            step.Apply(over ? 1.f : static_cast<float>(std::max(0.0, run / step.duration)));
            if (id != m_PlayId) return;
            if (over) {
                m_States[i] = StepState::Done;
                step.End();
                if (id != m_PlayId) return;
            } else {
                allDone = false;
            }
        }
    }
    if (!allDone) return;
    // Cleared and unregistered before the event, so a listener can call Play again and keep that
    // new play.
    m_Playing = false;
    if (m_Runner) m_Runner->Remove(this);
    onComplete.Invoke();
}
