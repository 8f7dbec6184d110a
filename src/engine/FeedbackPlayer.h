#pragma once
// A prepared effect: a list of timed steps (scale punch, colour flash, fade, sound, haptic, size
// change, particles...) played together, each from its own delay for its own duration.
//
//   Play()      raises onPlay, then starts the sequence; steps with no delay begin at once.
//               Playing again while playing restarts it (running steps are halted first).
//   onComplete  raised once per play, when the last step has ended; a player whose steps all
//               take no time completes inside Play(). A stopped or restarted play never raises it.
//   Stop()      halts the running steps quietly.
//   Prepare()   makes every step take its starting values (a size change its target's size);
//               on its first Play() a player prepares the steps that nobody prepared.
//
// Players advance in the animate phase of the frame, after the tweens, from the frame after
// Play(). They keep running while their object is hidden (so whoever waits on onComplete is
// never left hanging) and stop quietly when it is destroyed.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FeedbackStep.h"
#include "engine/FeedbackSteps.h"

class World;
class FeedbackPlayer;

// The per-world runner of playing feedback players (a world service).
class FeedbackRunner {
public:
    explicit FeedbackRunner(World& world);
    void Add(FeedbackPlayer* player);
    void Remove(FeedbackPlayer* player);
    size_t PlayingCount() const;
    void Advance(float scaledDelta);

private:
    World& m_World;
    std::vector<FeedbackPlayer*> m_Playing;
    std::vector<FeedbackPlayer*> m_Stepping;
};

class FeedbackPlayer : public Component {
public:
    ~FeedbackPlayer() override;

    Event<> onPlay;
    Event<> onComplete;

    template <typename S, typename... Args> S* AddStep(Args&&... args) {
        static_assert(std::is_base_of_v<FeedbackStep, S>);
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S* raw = owned.get();
        m_Steps.push_back(std::move(owned));
        m_States.push_back(StepState::Waiting);
        return raw;
    }
    // The steps of one kind, in order (e.g. the two size changes of a page marker animation).
    template <typename S> std::vector<S*> Steps() const {
        std::vector<S*> out;
        for (auto& step : m_Steps)
            if (auto* s = dynamic_cast<S*>(step.get())) out.push_back(s);
        return out;
    }
    size_t StepCount() const { return m_Steps.size(); }

    void Prepare();
    void Play();
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    float TotalDuration() const;  // the end of the latest active step
    float Elapsed() const { return m_Elapsed; }
    bool timeUnscaled = false;    // plays on while the game's time stands still

    void OnDestroy() override;

private:
    friend class FeedbackRunner;
    enum class StepState { Waiting, Running, Done };
    void Advance(float deltaTime, long frame);
    void Evaluate();       // brings every step to m_Elapsed; may complete the play
    void HaltRunning();
    void Unregister();

    std::vector<std::unique_ptr<FeedbackStep>> m_Steps;
    std::vector<StepState> m_States;
    bool m_Prepared = false;
    bool m_Playing = false;
    double m_Elapsed = 0;
    long m_PlayedInFrame = -1;
    unsigned m_PlayId = 0;  // changes on Play and Stop, so a step that replays its player is safe
    FeedbackRunner* m_Runner = nullptr;
};
