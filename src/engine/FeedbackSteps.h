#pragma once
// The kinds of step a feedback player holds. Targets are set through Set... calls so a step can
// tell when its object is gone; values that come from elsewhere (a material property, a widget's
// alpha, a sound) go through small getter/setter functions, with helpers that bind the common
// owners:
//
//   auto* glow = fb->AddStep<FloatPropertyStep>();
//   glow->BindMaterial(renderer->material, "_Power");   // or BindRenderer(renderer, "_Power")
//   glow->from = 0; glow->to = 1; glow->duration = 0.3f;
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/FeedbackStep.h"
#include "engine/Math.h"

class ParticleSystem;
struct Transform;

// Scale swings out by `amount` and springs back to the prepared scale.
class ScalePunchStep : public FeedbackStep {
public:
    Vector3 amount{0.2f, 0.2f, 0.2f};
    float swings = 2;        // half waves over the step
    float elasticity = 1;    // 0..1: how far the swings go back past the prepared scale
    void SetTarget(Transform* transform);
    Transform* Target() const;

    void Prepare() override;
    void Apply(float progress) override;
    void End() override;
    void Halt() override;

private:
    StepObject m_Object;
    Transform* m_Transform = nullptr;
    Vector3 m_Base = Vector3::One();
};

// Scale eases from the scale it has when the step begins (or from `from`) to `to`.
class ScaleToStep : public FeedbackStep {
public:
    Vector3 to = Vector3::One();
    bool useFrom = false;
    Vector3 from = Vector3::One();
    void SetTarget(Transform* transform);

    void Begin() override;
    void Apply(float progress) override;

private:
    StepObject m_Object;
    Transform* m_Transform = nullptr;
    Vector3 m_Start;
};

// Where a colour, float or alpha step reads and writes its value.
template <typename T> struct StepValue {
    std::function<T()> get;
    std::function<void(T)> set;
    explicit operator bool() const { return static_cast<bool>(set); }
    T Read() const { return get ? get() : T{}; }
    void Write(T v) const {
        if (set) set(v);
    }
};

// Binding helpers for anything with the material's property interface (GetColor/SetColor,
// GetFloat/SetFloat by name), held directly or read from a renderer's `material` on every write
// (so a renderer whose material is swapped is still followed).
namespace step_binding {
template <typename M> StepValue<Color> MaterialColor(std::shared_ptr<M> material, std::string property) {
    return {[material, property] { return material ? material->GetColor(property) : Color{}; },
            [material, property](Color c) {
                if (material) material->SetColor(property, c);
            }};
}
template <typename M> StepValue<float> MaterialFloat(std::shared_ptr<M> material, std::string property) {
    return {[material, property] { return material ? material->GetFloat(property) : 0.f; },
            [material, property](float v) {
                if (material) material->SetFloat(property, v);
            }};
}
template <typename R> StepValue<Color> RendererColor(R* renderer, std::string property) {
    return {[renderer, property] { return renderer->material ? renderer->material->GetColor(property) : Color{}; },
            [renderer, property](Color c) {
                if (renderer->material) renderer->material->SetColor(property, c);
            }};
}
template <typename R> StepValue<float> RendererFloat(R* renderer, std::string property) {
    return {[renderer, property] { return renderer->material ? renderer->material->GetFloat(property) : 0.f; },
            [renderer, property](float v) {
                if (renderer->material) renderer->material->SetFloat(property, v);
            }};
}
// The alpha of anything with GetAlpha/SetAlpha, an `alpha` field or a `color`.
template <typename T> StepValue<float> Alpha(T* target) {
    if constexpr (requires { target->SetAlpha(1.f); target->GetAlpha(); })
        return {[target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); }};
    else if constexpr (requires { target->alpha = 1.f; })
        return {[target] { return static_cast<float>(target->alpha); }, [target](float a) { target->alpha = a; }};
    else
        return {[target] { return target->color.a; }, [target](float a) { target->color.a = a; }};
}
}  // namespace step_binding

// Base of the steps that drive a value through a StepValue. When the value's owner is an object
// of the scene, tie the step to it (SetOwner) so nothing is written once it is gone.
template <typename T> class ValueStep : public FeedbackStep {
public:
    StepValue<T> value;
    void SetOwner(GameObject* owner) { m_Owner.Set(owner); m_HasOwner = owner != nullptr; }

protected:
    bool CanWrite() const { return value && (!m_HasOwner || m_Owner.Get()); }
    StepObject m_Owner;
    bool m_HasOwner = false;
};

// The colour goes to `flash` and back to the colour prepared before the play: up over the first
// half of the step, back over the second.
class ColorFlashStep : public ValueStep<Color> {
public:
    Color flash{1, 1, 1, 1};
    template <typename M> void BindMaterial(std::shared_ptr<M> material, std::string property) {
        value = step_binding::MaterialColor(std::move(material), std::move(property));
    }
    template <typename R> void BindRenderer(R* renderer, std::string property) {
        value = step_binding::RendererColor(renderer, std::move(property));
        if constexpr (requires { renderer->gameObject(); }) SetOwner(renderer->gameObject());
    }

    void Prepare() override;
    void Apply(float progress) override;
    void End() override;
    void Halt() override;

private:
    Color m_Base;
};

// The colour eases from the colour it has when the step begins (or `from`) to `to`.
class ColorToStep : public ValueStep<Color> {
public:
    Color to{1, 1, 1, 1};
    bool useFrom = false;
    Color from{1, 1, 1, 1};
    template <typename M> void BindMaterial(std::shared_ptr<M> material, std::string property) {
        value = step_binding::MaterialColor(std::move(material), std::move(property));
    }
    template <typename R> void BindRenderer(R* renderer, std::string property) {
        value = step_binding::RendererColor(renderer, std::move(property));
        if constexpr (requires { renderer->gameObject(); }) SetOwner(renderer->gameObject());
    }

    void Begin() override;
    void Apply(float progress) override;

private:
    Color m_Start;
};

// A float eases from `from` to `to` (or from its value when the step begins, with fromCurrent),
// such as a material's "_Power".
class FloatPropertyStep : public ValueStep<float> {
public:
    float from = 0;
    float to = 1;
    bool fromCurrent = false;
    template <typename M> void BindMaterial(std::shared_ptr<M> material, std::string property) {
        value = step_binding::MaterialFloat(std::move(material), std::move(property));
    }
    template <typename R> void BindRenderer(R* renderer, std::string property) {
        value = step_binding::RendererFloat(renderer, std::move(property));
        if constexpr (requires { renderer->gameObject(); }) SetOwner(renderer->gameObject());
    }

    void Begin() override;
    void Apply(float progress) override;

private:
    float m_Start = 0;
};

// An alpha eases to `to` (from its value when the step begins, or `from` with useFrom).
class FadeStep : public ValueStep<float> {
public:
    float to = 0;
    bool useFrom = false;
    float from = 1;
    template <typename T> void BindAlpha(T* target) {
        value = step_binding::Alpha(target);
        if constexpr (requires { target->gameObject(); }) SetOwner(target->gameObject());
    }

    void Begin() override;
    void Apply(float progress) override;

private:
    float m_Start = 0;
};

// A layout rect's size eases from the size prepared (PrepareTargets) to `to`.
class SizeChangeStep : public FeedbackStep {
public:
    Vector2 to{100, 100};
    void SetTarget(Transform* rect);
    Transform* Target() const;
    // Takes the target's current size as the starting point.
    void PrepareTargets();
    Vector2 From() const { return m_From; }

    void Prepare() override { PrepareTargets(); }
    void Apply(float progress) override;

private:
    StepObject m_Object;
    Transform* m_Transform = nullptr;
    Vector2 m_From{100, 100};
};

// Calls something once when the step begins: a sound cue, a vibration, any callback.
class CallbackStep : public FeedbackStep {
public:
    std::function<void()> action;
    void Begin() override {
        if (action) action();
    }
};
class SoundStep : public CallbackStep {};   // action plays the sound (an audio source's PlayOneShot)
class HapticStep : public CallbackStep {};  // action vibrates the device

// Plays a particle system when the step begins; stopping the player stops it.
class ParticlesStep : public FeedbackStep {
public:
    void SetSystem(ParticleSystem* system);
    ParticleSystem* System() const;
    bool stopWithPlayer = true;

    void Begin() override;
    void Halt() override;

private:
    StepObject m_Object;
    ParticleSystem* m_System = nullptr;
};

// Shows or hides an object when the step begins.
class SetActiveStep : public FeedbackStep {
public:
    bool activate = true;
    void SetObject(GameObject* object) { m_Object.Set(object); }
    GameObject* Object() const { return m_Object.Get(); }
    void Begin() override;

private:
    StepObject m_Object;
};
