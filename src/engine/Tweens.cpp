/*
 * Turns each request into a tween object and registers it with the current world's TweenManager.
 * Value tweens read and write through the getter and setter they are given. Transform tweens are
 * built on the same calls or on the punch and shake classes, then pass through OnTransform for
 * their target id and link. Their lambdas and tween objects hold the transform by reference, so it
 * has to outlive them; the link ties the tween to the object that owns it.
 */
#include "engine/Tweens.h"

#include "engine/GameObject.h"
#include "engine/World.h"

// Looked up afresh on each call, so a tween joins whichever world is current when it is made, and
// the kill and count calls below see that world alone.
TweenManager& Tweens::Manager() { return World::Current().Service<TweenManager>(); }

namespace {
// T has to be named by the caller, as in Make<float>, because it picks the ValueTween type; the
// getter and setter types are deduced.
template <typename T, typename G, typename S> TweenPtr Make(G getter, S setter, T end, float duration) {
    return Tweens::Manager().Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}
}  // namespace

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration);
}
// Integers run on IntTween rather than ValueTween<int>, so this call cannot go through Make.
TweenPtr Tweens::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    return Manager().Add(std::make_shared<IntTween>(std::move(getter), std::move(setter), end, duration));
}
TweenPtr Tweens::ToVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
TweenPtr Tweens::ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
TweenPtr Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration);
}
// Sets no target id or link and does not clamp the alpha. The template overload that takes an
// object adds the ownership itself.
TweenPtr Tweens::Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration) {
    return To(std::move(getter), std::move(setter), endAlpha, duration);
}

// The id is the transform's own address, so KillAll and CountFor need that same pointer. A widget
// faded through the template carries the widget's address instead and is not matched by its
// transform.
TweenPtr Tweens::OnTransform(TweenPtr tween, Transform& transform) {
    tween->SetTarget(&transform);
    tween->SetLink(transform.gameObject);
    return tween;
}

TweenPtr Tweens::Scale(Transform& t, Vector3 end, float duration) {
    return OnTransform(ToVector3([&t] { return t.localScale; }, [&t](Vector3 v) { t.localScale = v; }, end, duration), t);
}
TweenPtr Tweens::Scale(Transform& t, float uniformEnd, float duration) {
    return Scale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}
// Reads and writes x alone, so it can run beside ScaleY on one transform. A Scale or PunchScale at
// the same time writes the whole vector and would override it.
TweenPtr Tweens::ScaleX(Transform& t, float end, float duration) {
    return OnTransform(To([&t] { return t.localScale.x; }, [&t](float v) { t.localScale.x = v; }, end, duration), t);
}
TweenPtr Tweens::ScaleY(Transform& t, float end, float duration) {
    return OnTransform(To([&t] { return t.localScale.y; }, [&t](float v) { t.localScale.y = v; }, end, duration), t);
}
// Writes the whole angle vector, as ShakeRotation does, so when both run on one transform the
// later write in a frame wins.
TweenPtr Tweens::Rotate(Transform& t, Vector3 eulerDegrees, float duration) {
    return OnTransform(
        ToVector3([&t] { return t.localEulerAngles; }, [&t](Vector3 v) { t.localEulerAngles = v; }, eulerDegrees, duration), t);
}
// Goes through position() and SetPosition() because the end is in world space, while LocalMove
// writes the field directly.
TweenPtr Tweens::Move(Transform& t, Vector3 worldEnd, float duration) {
    return OnTransform(ToVector3([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, worldEnd, duration), t);
}
TweenPtr Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return OnTransform(ToVector3([&t] { return t.localPosition; }, [&t](Vector3 v) { t.localPosition = v; }, end, duration), t);
}
TweenPtr Tweens::AnchorPos(Transform& t, Vector2 end, float duration) {
    return OnTransform(ToVector2([&t] { return t.anchoredPosition; }, [&t](Vector2 v) { t.anchoredPosition = v; }, end, duration), t);
}
// Joins two fields into one vector: a value of {10, 20, 5} sets anchoredPosition to (10, 20) and
// localPosition.z to 5, leaving localPosition's x and y alone.
TweenPtr Tweens::AnchorPos3D(Transform& t, Vector3 end, float duration) {
    return OnTransform(ToVector3([&t] { return Vector3{t.anchoredPosition.x, t.anchoredPosition.y, t.localPosition.z}; },
                                 [&t](Vector3 v) {
                                     t.anchoredPosition = {v.x, v.y};
                                     t.localPosition.z = v.z;
                                 },
                                 end, duration),
                       t);
}
TweenPtr Tweens::SizeDelta(Transform& t, Vector2 end, float duration) {
    return OnTransform(ToVector2([&t] { return t.sizeDelta; }, [&t](Vector2 v) { t.sizeDelta = v; }, end, duration), t);
}
TweenPtr Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(Manager().Add(std::make_shared<PunchScaleTween>(t, punch, duration, vibrato, elasticity)), t);
}
TweenPtr Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return OnTransform(Manager().Add(std::make_shared<ShakeRotationTween>(t, duration, strength, vibrato, randomness, fadeOut)), t);
}
TweenPtr Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

int Tweens::KillAll(const void* target, bool complete) { return Manager().KillAll(target, complete); }
int Tweens::CountFor(const void* target) { return Manager().CountFor(target); }
