/*
 * Drives two wobbles as offsets from a remembered value. Capture stores the transform's scale or
 * angles as the base, and Apply writes base plus offset rather than adding to the current value,
 * so steps never accumulate. Both offsets reach zero at full progress, which puts the transform
 * back on its base.
 */
#include "engine/TweenShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/Transform.h"

namespace {
constexpr float PI = std::numbers::pi_v<float>;

// One shared, fixed-seed source: shakes look random but a run replays the same way.
std::minstd_rand& ShakeRandom() {
    static std::minstd_rand source(20240611u);
    return source;
}
float Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(ShakeRandom()); }
}  // namespace

// Swings are half waves over the whole tween, at least one: vibrato 10 for 0.3 s gives 3, and for
// 0.05 s still 1.
PunchScaleTween::PunchScaleTween(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
    : Tween(duration),
      m_Transform(transform),
      m_Punch(punch),
      m_Swings(std::max(1.f, static_cast<float>(std::max(vibrato, 1)) * duration)),
      m_Elasticity(std::clamp(elasticity, 0.f, 1.f)) {
    SetEase(EaseType::Linear);
}

// A sine under a straight fade. With 2 swings and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75,
// and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125.
float PunchScaleTween::Curve(float t, float swings, float elasticity) {
    t = std::clamp(t, 0.f, 1.f);
    float wave = std::sin(t * PI * swings);
    if (wave < 0) wave *= elasticity;
    return wave * (1 - t);
}

void PunchScaleTween::Capture() { m_Base = m_Transform.localScale; }

void PunchScaleTween::Apply(float eased, int) {
    m_Transform.localScale = m_Base + m_Punch * Curve(eased, m_Swings, m_Elasticity);
}

ShakeRotationTween::ShakeRotationTween(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                                       bool fadeOut)
    : Tween(duration),
      m_Transform(transform),
      m_Strength(strength),
      m_Vibrato(std::max(vibrato, 1)),
      m_Randomness(std::clamp(randomness, 0.f, 180.f)),
      m_FadeOut(fadeOut) {
    SetEase(EaseType::Linear);
}

void ShakeRotationTween::Capture() {
    m_Base = m_Transform.localEulerAngles;
    int jolts = std::max(2, static_cast<int>(std::lround(m_Vibrato * Duration())));
    m_Keys.assign(1, Vector3{});
    float sign = Random01() < 0.5f ? -1.f : 1.f;
    for (int i = 0; i < jolts; ++i) {
        float size = m_FadeOut ? static_cast<float>(jolts - i) / jolts : 1.f;
        // Each jolt swings the other way, knocked off by up to `randomness` degrees of a half turn.
        auto jolt = [&](float strength) {
            // The stray only weakens a jolt: randomness 90 leaves between about 0.71 and 1 of the
            // strength, and 180 may leave nothing.
            float stray = (Random01() * 2 - 1) * m_Randomness / 180.f;
            return strength * size * sign * std::cos(stray * PI / 2);
        };
        m_Keys.push_back({jolt(m_Strength.x), jolt(m_Strength.y), jolt(m_Strength.z)});
        sign = -sign;
    }
    m_Keys.push_back(Vector3{});
}

void ShakeRotationTween::Apply(float eased, int) {
    if (m_Keys.size() < 2) Capture();
    // Five jolts make seven keys and six spans. Progress 1 gives along = 6, so the index is held
    // at 5 and t becomes 1, landing on the closing zero key.
    float along = std::clamp(eased, 0.f, 1.f) * static_cast<float>(m_Keys.size() - 1);
    size_t i = std::min(static_cast<size_t>(along), m_Keys.size() - 2);
    float t = along - static_cast<float>(i);
    m_Transform.localEulerAngles = m_Base + Lerp(m_Keys[i], m_Keys[i + 1], t);
}
