#pragma once
// Tweens that wobble a transform around where it was and come back to it: a punch of the scale
// (a damped spring) and a shake of the rotation (random jolts). Their ease is Linear by default;
// another ease reshapes their time.
#include <vector>

#include "engine/Tween.h"

struct Transform;

class PunchScaleTween : public Tween {
public:
    // vibrato: swings per second; elasticity 0..1: how far each swing goes back past the start.
    PunchScaleTween(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity);
    // The offset factor of a punch at progress t: starts at 0, first swings towards +1, ends at 0.
    static float Curve(float t, float swings, float elasticity);

protected:
    void Capture() override;
    void Apply(float eased, int loopIndex) override;

private:
    Transform& m_Transform;
    Vector3 m_Punch;
    Vector3 m_Base;
    float m_Swings;
    float m_Elasticity;
};

class ShakeRotationTween : public Tween {
public:
    // strength: the largest jolt in degrees per axis; vibrato: jolts per second; randomness 0..180:
    // how far each jolt may stray from the opposite of the last; fadeOut: jolts shrink to nothing.
    ShakeRotationTween(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Capture() override;
    void Apply(float eased, int loopIndex) override;

private:
    Transform& m_Transform;
    Vector3 m_Strength;
    int m_Vibrato;
    float m_Randomness;
    bool m_FadeOut;
    Vector3 m_Base;
    std::vector<Vector3> m_Keys;  // offsets from the base, first and last are zero
};
