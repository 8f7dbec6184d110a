#pragma once
// A burst of small soft circles: Play() throws `count` of them out from the object, each with its
// own speed, direction and lifetime; they fall with gravity, slow with drag, shrink and fade, then
// vanish. Works in the world (units of the world, drawn through the camera) and on the UI (units
// of the 1080x1920 canvas, from the centre of the object's rect). y points up in both.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Graphic.h"

class ParticleSystem : public Graphic {
public:
    int count = 18;
    float lifetime = 0.55f;
    float lifetimeSpread = 0.25f;  // each lifetime varies by up to this fraction
    float speedMin = 2.5f, speedMax = 6.f;
    float direction = 90;          // degrees, 0 = right, 90 = up
    float spread = 360;            // degrees around `direction`
    float gravity = -6;            // acceleration along y
    float drag = 3.f;               // speed lost per second, as a fraction
    float sizeStart = 0.08f;       // radius at birth
    float sizeEnd = 0.015f;        // radius at death
    float sizeSpread = 0.3f;
    float emitRadius = 0.3f;       // particles start within this distance of the centre
    Color colorStart{1, 1, 1, 1};
    Color colorEnd{1, 1, 1, 0};
    bool playOnEnable = false;
    uint32_t seed = 7;

    struct Particle {
        Vector2 position;  // from the emitter, y up
        Vector2 velocity;
        float age = 0;
        float life = 1;
        float size = 1;    // factor on sizeStart/sizeEnd
    };

    void Play();
    void Stop();   // the particles vanish at once
    bool IsAlive() const { return !m_Particles.empty(); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Moves the particles on; called every frame by Update.
    void Simulate(float deltaTime);
    Color ColorAt(const Particle& p) const;
    float RadiusAt(const Particle& p) const;

    void OnEnable() override;
    void Update() override;
    void Draw(Painter& painter, const DrawContext& context) override;

private:
    float Random01();
    std::vector<Particle> m_Particles;
    std::minstd_rand m_Random;
    bool m_Seeded = false;
};
