/*
 * Carries out what each kind of step does to its target when the player calls it. Steps that ease
 * a value take a starting point, in Prepare or in Begin, and compute each frame from it, so errors
 * do not add up. Each access first checks that the target still exists, and a missing one turns
 * the call into a no-op.
 */
#include "engine/FeedbackSteps.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/TweenShake.h"

void StepObject::Set(GameObject* object) {
    m_Object = object;
    // The token is weak, so a step does not keep its object alive.
    m_Token = object ? object->LifeToken() : std::weak_ptr<const void>();
}

GameObject* StepObject::Get() const { return m_Object && !m_Token.expired() ? m_Object : nullptr; }

// --- scale ---

void ScalePunchStep::SetTarget(Transform* transform) {
    m_Transform = transform;
    m_Object.Set(transform ? transform->gameObject : nullptr);
    // The old base belongs to the previous target and must not be written to the new one.
    m_Prepared = false;
}
Transform* ScalePunchStep::Target() const { return m_Object.Get() ? m_Transform : nullptr; }

// Reads the current scale as the resting one, so calling this in mid-punch would make the swung
// scale permanent.
void ScalePunchStep::Prepare() {
    if (Transform* t = Target()) {
        m_Base = t->localScale;
        m_Prepared = true;
    }
}
void ScalePunchStep::Apply(float progress) {
    Transform* t = Target();
    if (!t) return;
    // Covers a target set after the player was prepared.
    if (!m_Prepared) Prepare();
    t->localScale = m_Base + amount * PunchScaleTween::Curve(Eased(progress), swings, elasticity);
}
void ScalePunchStep::End() {
    if (Transform* t = Target(); t && m_Prepared) t->localScale = m_Base;
}
// A punch cut short still lands back on its scale: a half-punched button would look broken.
void ScalePunchStep::Halt() { End(); }

void ScaleToStep::SetTarget(Transform* transform) {
    m_Transform = transform;
    m_Object.Set(transform ? transform->gameObject : nullptr);
}
// The start is read here rather than in Prepare, so the step continues from wherever earlier steps
// left the scale.
void ScaleToStep::Begin() {
    if (m_Object.Get()) m_Start = useFrom ? from : m_Transform->localScale;
}
void ScaleToStep::Apply(float progress) {
    if (m_Object.Get()) m_Transform->localScale = Lerp(m_Start, to, Eased(progress));
}

// --- colours and values ---

void ColorFlashStep::Prepare() {
    if (!CanWrite()) return;
    m_Base = value.Read();
    m_Prepared = true;
}
void ColorFlashStep::Apply(float progress) {
    if (!CanWrite()) return;
    if (!m_Prepared) Prepare();
    float p = Eased(progress);
    // Eased progress 0.25 and 0.75 both give 0.5, and 0.5 gives the full flash. The peak follows
    // the ease: with OutQuad it comes at about 0.29 of the duration.
    float toward = p < 0.5f ? p * 2 : (1 - p) * 2;
    value.Write(Lerp(m_Base, flash, toward));
}
void ColorFlashStep::End() {
    if (CanWrite() && m_Prepared) value.Write(m_Base);
}
void ColorFlashStep::Halt() { End(); }

void ColorToStep::Begin() {
    if (CanWrite()) m_Start = useFrom ? from : value.Read();
}
void ColorToStep::Apply(float progress) {
    if (CanWrite()) value.Write(Lerp(m_Start, to, Eased(progress)));
}

void FloatPropertyStep::Begin() {
    // Starts from the fixed value by default, unlike the colour and fade steps, which start from
    // the current one.
    if (CanWrite()) m_Start = fromCurrent ? value.Read() : from;
}
void FloatPropertyStep::Apply(float progress) {
    if (CanWrite()) value.Write(Lerp(m_Start, to, Eased(progress)));
}

void FadeStep::Begin() {
    if (CanWrite()) m_Start = useFrom ? from : value.Read();
}
void FadeStep::Apply(float progress) {
    if (CanWrite()) value.Write(Lerp(m_Start, to, Eased(progress)));
}

// --- layout ---

void SizeChangeStep::SetTarget(Transform* rect) {
    m_Transform = rect;
    m_Object.Set(rect ? rect->gameObject : nullptr);
}
Transform* SizeChangeStep::Target() const { return m_Object.Get() ? m_Transform : nullptr; }
// The size is taken here and not in Begin, so every replay starts from the same size until the
// step is prepared again.
void SizeChangeStep::PrepareTargets() {
    if (Transform* t = Target()) {
        m_From = t->sizeDelta;
        m_Prepared = true;
    }
}
void SizeChangeStep::Apply(float progress) {
    if (Transform* t = Target()) {
        float p = Eased(progress);
        t->sizeDelta = {Lerp(m_From.x, to.x, p), Lerp(m_From.y, to.y, p)};
    }
}

// --- objects ---

void ParticlesStep::SetSystem(ParticleSystem* system) {
    m_System = system;
    m_Object.Set(system ? system->gameObject() : nullptr);
}
ParticleSystem* ParticlesStep::System() const { return m_Object.Get() ? m_System : nullptr; }
void ParticlesStep::Begin() {
    if (ParticleSystem* s = System()) s->Play();
}
// Runs only when the player is stopped or restarted; a step that ends normally leaves the
// particles playing.
void ParticlesStep::Halt() {
    if (ParticleSystem* s = System(); s && stopWithPlayer) s->Stop();
}

// Nothing undoes this: the object keeps its new state after the step ends or is halted.
void SetActiveStep::Begin() {
    if (GameObject* o = m_Object.Get()) o->SetActive(activate);
}
