/*
 * Carries a tween from its delay through its loops to its end. Advance sums frame time, captures
 * the start value once the delay is over and splits the time played into a loop index and a
 * progress; WriteAt applies direction and easing and hands the result to Apply. Finish is the one
 * ending for both a tween that runs out and a Kill with complete.
 */
#include "engine/Tween.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
// Frame times are summed in double; a total within this of the end counts as reaching it, so a
// one-second tween at 60 frames a second ends on the 60th frame like a one-second routine wait.
constexpr double REACHED = 1e-5;
}  // namespace

Tween::Tween(float duration) : m_Duration(duration > 0 ? duration : 0) {
    if (World* world = World::CurrentOrNull()) m_MadeInFrame = world->frameCount;
}

Tween& Tween::SetDelay(float seconds) {
    m_Delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetEase(EaseType ease) {
    m_Ease = ease;
    // WriteAt prefers a custom curve, so an old one must go for the named ease to take effect.
    m_Curve = nullptr;
    return *this;
}
Tween& Tween::SetEase(std::string_view easeName) { return SetEase(Ease::FromName(easeName)); }
Tween& Tween::SetEase(std::function<float(float)> curve) {
    m_Curve = std::move(curve);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    // A count of 0 plays once, and any negative count loops for ever.
    m_Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    m_LoopType = type;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    m_Relative = relative;
    return *this;
}
Tween& Tween::SetInverted(bool inverted) {
    m_Inverted = inverted;
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    m_Target = target;
    return *this;
}
Tween& Tween::SetLink(const GameObject* owner) {
    // Kept apart from the weak pointer because an empty one also reports expired, which would make
    // an unlinked tween look orphaned.
    m_HasOwner = owner != nullptr;
    m_Owner = owner ? owner->LifeToken() : std::weak_ptr<const void>();
    return *this;
}
Tween& Tween::SetLink(const Component* owner) { return SetLink(owner ? owner->gameObject() : nullptr); }
Tween& Tween::SetUnscaledTime(bool unscaled) {
    m_Unscaled = unscaled;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    m_OnStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    m_OnUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    m_OnComplete = std::move(callback);
    return *this;
}

bool Tween::OwnerGone() const { return m_HasOwner && m_Owner.expired(); }

void Tween::WriteAt(int loopIndex, float progress) {
    // The two reversals cancel out: an inverted yoyo plays its odd loops forwards.
    bool backwards = m_Inverted != (m_LoopType == LoopType::Yoyo && loopIndex % 2 == 1);
    float t = backwards ? 1 - progress : progress;
    float eased = m_Curve ? m_Curve(t) : Ease::Evaluate(m_Ease, t);
    Apply(eased, loopIndex);
}

void Tween::Finish() {
    // A tween completed while still on its delay must take its start value first, as the end may
    // be relative to it.
    if (!m_Started) {
        m_Started = true;
        Capture();
        if (m_OnStart) m_OnStart();
    }
    // An endless tween ends with the loop it is in. A yoyo of 2 loops ends on index 1, played
    // backwards, so its last write is the start value.
    int last = m_Loops < 0 ? m_LoopsDone : m_Loops - 1;
    WriteAt(last, 1);
    m_LoopsDone = last + 1;
    // Set before the callbacks, so a Kill from inside them does nothing.
    m_Completed = true;
    if (m_OnUpdate) m_OnUpdate();
    if (m_OnComplete) m_OnComplete();
}

void Tween::Kill(bool complete) {
    if (!IsPlaying()) return;
    if (complete && !OwnerGone()) {
        Finish();
        return;
    }
    m_Killed = true;
}

bool Tween::Advance(float scaledDelta, float unscaledDelta) {
    if (!IsPlaying()) return false;
    if (OwnerGone()) {
        m_Killed = true;
        return false;
    }
    m_Time += m_Unscaled ? unscaledDelta : scaledDelta;
    if (!m_Started) {
        if (m_Time + REACHED < m_Delay) return true;
        m_Started = true;
        Capture();
        if (m_OnStart) m_OnStart();
        if (!IsPlaying() || OwnerGone()) return false;  // the start callback may kill it
    }
    double played = m_Time - m_Delay;
    if (m_Duration <= 0) {
        Finish();
        return false;
    }
    double loops = played / m_Duration;
    // Dividing turns the tolerance from seconds into loops. With a duration of 0.5 and 1.2 played,
    // loops is 2.4: loop 2, progress 0.4.
    int loop = static_cast<int>(std::floor(loops + REACHED / m_Duration));
    if (m_Loops >= 0 && loop >= m_Loops) {
        Finish();
        return false;
    }
    float progress = static_cast<float>(loops - loop);
    // The tolerance can round up into a loop not quite reached, leaving progress just below 0.
    if (progress < 0) progress = 0;
    m_LoopsDone = loop;
    WriteAt(loop, progress);
    if (m_OnUpdate) m_OnUpdate();
    // The update callback may have killed the tween.
    return IsPlaying();
}

void IntTween::Capture() {
    m_Start = m_Getter ? m_Getter() : 0;
    double end = m_Relative ? m_Start + m_EndValue : m_EndValue;
    m_Change = end - m_Start;
}

void IntTween::Apply(float eased, int loopIndex) {
    // Incremental adds whole loops: a start of 0 and a change of 10 write 25 half way through loop
    // index 2.
    double along = m_LoopType == LoopType::Incremental ? loopIndex + static_cast<double>(eased) : eased;
    if (m_Setter) m_Setter(static_cast<int>(std::nearbyint(m_Start + m_Change * along)));
}
