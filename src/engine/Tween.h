#pragma once
// A tween drives one value from where it is to where it should be over a time, eased. Tweens are
// made through the Tweens facade and run by the world's TweenManager in the animate phase of the
// frame, before the feedback players:
//
//   Tweens::Scale(label->transform(), {2, 2, 2}, 0.1f)->SetEase(EaseType::OutBounce)
//       .OnComplete([this] { ... });
//
// Timing, matching the timed routines:
//  - a tween never advances in the frame it was made in; it counts its delay, then its duration,
//    from the next frame on, with the frame's scaled time (or unscaled with SetUnscaledTime);
//  - when the delay is over it takes its start value (from the getter), raises OnStart, and from
//    then on writes its value and raises OnUpdate once per frame; on the frame its time reaches
//    the end it writes the exact end value, raises OnUpdate and then OnComplete, once;
//  - a zero-length tween completes on its first frame;
//  - a tween tied to an object (transform tweens are tied to their object; see SetLink) stops
//    quietly, without any further write or callback, once that object is destroyed.
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Ease.h"
#include "engine/Math.h"

class Component;
class GameObject;
class TweenManager;

enum class LoopType {
    Restart,      // every loop plays from the start value again
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop goes on from where the last one ended
};

class Tween {
public:
    virtual ~Tween() = default;

    // Options: call them right after making the tween, before its first frame.
    Tween& SetDelay(float seconds);
    Tween& SetEase(EaseType ease);
    Tween& SetEase(std::string_view easeName);
    Tween& SetEase(std::function<float(float)> curve);  // a custom curve from progress 0..1
    // count is the number of plays (1 = once); -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value taken when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the end value back to the start value (eased as a tween played backwards).
    Tween& SetInverted(bool inverted = true);
    // An id (usually the driven object) for Tweens::KillAll(target).
    Tween& SetTarget(const void* target);
    // Ties the tween to an object: once that object is destroyed the tween stops quietly.
    Tween& SetLink(const GameObject* owner);
    Tween& SetLink(const Component* owner);
    Tween& SetUnscaledTime(bool unscaled = true);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween. With complete, it first writes its end value and raises OnComplete.
    void Kill(bool complete = false);

    bool IsPlaying() const { return !m_Killed && !m_Completed; }  // waiting on its delay counts
    bool IsStarted() const { return m_Started; }
    bool IsComplete() const { return m_Completed; }
    float Duration() const { return m_Duration; }
    float Delay() const { return m_Delay; }
    int Loops() const { return m_Loops; }
    EaseType Ease() const { return m_Ease; }
    const void* target() const { return m_Target; }
    int CompletedLoops() const { return m_LoopsDone; }

protected:
    explicit Tween(float duration);
    virtual void Capture() = 0;                            // takes the start value
    virtual void Apply(float eased, int loopIndex) = 0;    // writes the value at eased progress
    bool m_Relative = false;
    LoopType m_LoopType = LoopType::Restart;

private:
    friend class TweenManager;
    bool OwnerGone() const;
    // Advances by the frame's time; false once the tween is over (completed, killed or orphaned).
    bool Advance(float scaledDelta, float unscaledDelta);
    void WriteAt(int loopIndex, float progress);
    void Finish();

    float m_Duration;
    float m_Delay = 0;
    EaseType m_Ease = Ease::Default;
    std::function<float(float)> m_Curve;
    int m_Loops = 1;
    bool m_Inverted = false;
    bool m_Unscaled = false;
    const void* m_Target = nullptr;
    std::weak_ptr<const void> m_Owner;
    bool m_HasOwner = false;
    std::function<void()> m_OnStart, m_OnUpdate, m_OnComplete;

    long m_MadeInFrame = -1;
    double m_Time = 0;
    bool m_Started = false;
    bool m_Completed = false;
    bool m_Killed = false;
    int m_LoopsDone = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

namespace tween_math {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline double Add(double a, double b) { return a + b; }
inline double Sub(double a, double b) { return a - b; }
inline double Scale(double a, float s) { return a * s; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Scale(Vector2 a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Scale(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace tween_math

// A tween of a value read through a getter and written through a setter.
template <typename T> class ValueTween : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndValue(endValue) {}
    T StartValue() const { return m_Start; }
    T EndValue() const { return m_EndValue; }

protected:
    void Capture() override {
        m_Start = m_Getter ? m_Getter() : T{};
        T end = m_Relative ? tween_math::Add(m_Start, m_EndValue) : m_EndValue;
        m_Change = tween_math::Sub(end, m_Start);
    }
    void Apply(float eased, int loopIndex) override {
        float along = m_LoopType == LoopType::Incremental ? static_cast<float>(loopIndex) + eased : eased;
        if (m_Setter) m_Setter(tween_math::Add(m_Start, tween_math::Scale(m_Change, along)));
    }

private:
    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
    T m_EndValue;
    T m_Start{};
    T m_Change{};
};

// Counting numbers: the value runs as a real number and is written rounded to the nearest
// integer (halves to the even neighbour), so a count from 0 to 3 shows 0, 1, 2, 3.
class IntTween : public Tween {
public:
    IntTween(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration)
        : Tween(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_EndValue(endValue) {}

protected:
    void Capture() override;
    void Apply(float eased, int loopIndex) override;

private:
    std::function<int()> m_Getter;
    std::function<void(int)> m_Setter;
    int m_EndValue;
    double m_Start = 0, m_Change = 0;
};
