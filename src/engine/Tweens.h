#pragma once
// The tweening service of the current world: every call makes a tween, hands it to the world's
// TweenManager and returns it for options and callbacks. Transform tweens target and are tied to
// their transform's object; getter/setter tweens are tied to nothing unless told (SetLink).
#include <functional>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/TweenShake.h"

class Tweens {
public:
    static TweenManager& Manager();  // of World::Current()

    // Values through a getter and a setter.
    static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static TweenPtr ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    static TweenPtr ToVector2(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static TweenPtr ToVector3(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static TweenPtr ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    static TweenPtr Fade(std::function<float()> getter, std::function<void(float)> setter, float endAlpha, float duration);

    // Transforms (local values, except Move, which is the world position).
    static TweenPtr Scale(Transform& transform, Vector3 end, float duration);
    static TweenPtr Scale(Transform& transform, float uniformEnd, float duration);
    static TweenPtr ScaleX(Transform& transform, float end, float duration);
    static TweenPtr ScaleY(Transform& transform, float end, float duration);
    static TweenPtr Rotate(Transform& transform, Vector3 eulerDegrees, float duration);
    static TweenPtr Move(Transform& transform, Vector3 worldEnd, float duration);
    static TweenPtr LocalMove(Transform& transform, Vector3 end, float duration);
    // Layout rectangles: the anchored position, with z carried by the local position's z.
    static TweenPtr AnchorPos(Transform& transform, Vector2 end, float duration);
    static TweenPtr AnchorPos3D(Transform& transform, Vector3 end, float duration);
    static TweenPtr SizeDelta(Transform& transform, Vector2 end, float duration);
    static TweenPtr PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static TweenPtr ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    static TweenPtr ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);

    // The alpha of anything that has GetAlpha/SetAlpha, an `alpha` field or a `color`.
    template <typename T> static TweenPtr Fade(T& target, float endAlpha, float duration) {
        TweenPtr tween;
        if constexpr (requires { target.SetAlpha(1.f); target.GetAlpha(); })
            tween = Fade([&target] { return target.GetAlpha(); }, [&target](float a) { target.SetAlpha(a); }, endAlpha, duration);
        else if constexpr (requires { target.alpha = 1.f; })
            tween = Fade([&target] { return static_cast<float>(target.alpha); }, [&target](float a) { target.alpha = a; }, endAlpha,
                         duration);
        else
            tween = Fade([&target] { return target.color.a; }, [&target](float a) { target.color.a = a; }, endAlpha, duration);
        Own(*tween, target);
        return tween;
    }

    // A slider's value: through SetValue and the `value` field or GetValue().
    template <typename S> static TweenPtr SliderValue(S& slider, float end, float duration) {
        std::function<float()> getter;
        if constexpr (requires { slider.GetValue(); })
            getter = [&slider] { return static_cast<float>(slider.GetValue()); };
        else if constexpr (requires { slider.value(); })
            getter = [&slider] { return static_cast<float>(slider.value()); };
        else
            getter = [&slider] { return static_cast<float>(slider.value); };
        std::function<void(float)> setter;
        if constexpr (requires { slider.SetValue(1.f); })
            setter = [&slider](float v) { slider.SetValue(v); };
        else
            setter = [&slider](float v) { slider.value = v; };
        TweenPtr tween = To(std::move(getter), std::move(setter), end, duration);
        Own(*tween, slider);
        return tween;
    }

    // Kills the running tweens with this target id (a transform, a widget...).
    static int KillAll(const void* target, bool complete = false);
    static int CountFor(const void* target);

private:
    template <typename T> static void Own(Tween& tween, T& target) {
        tween.SetTarget(&target);
        if constexpr (std::is_base_of_v<Component, T>) tween.SetLink(static_cast<const Component*>(&target));
    }
    static TweenPtr OnTransform(TweenPtr tween, Transform& transform);
};
