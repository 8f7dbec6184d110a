/*
 * Keeps a burst as one vector of particles placed relative to the emitter, so moving the object
 * carries the whole burst along. Play replaces what is left of the last burst, Update hands the
 * frame's time to Simulate, which moves the particles and erases the expired ones, and Draw maps
 * the rest to the screen through the UI rect or the camera.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/RectLayout.h"
#include "engine/Time.h"

namespace {
constexpr float DEG = std::numbers::pi_v<float> / 180.f;
}

// The seed is taken when the first number is asked for: setting `seed` later changes nothing, and
// a second Play goes on along the same sequence instead of repeating the first burst.
float ParticleSystem::Random01() {
    if (!m_Seeded) {
        m_Random.seed(seed);
        m_Seeded = true;
    }
    return std::uniform_real_distribution<float>(0.f, 1.f)(m_Random);
}

void ParticleSystem::Play() {
    m_Particles.clear();
    m_Particles.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = (direction + (Random01() - 0.5f) * spread) * DEG;
        float speed = speedMin + (speedMax - speedMin) * Random01();
        Vector2 heading{std::cos(angle), std::sin(angle)};
        p.position = heading * (emitRadius * Random01());
        p.velocity = heading * speed;
        // The floor keeps age / life from dividing by zero. With the default values a life falls
        // between 0.55 * 0.75 = 0.4125 and 0.55 * 1.25 = 0.6875 seconds.
        p.life = std::max(0.01f, lifetime * (1 + (Random01() * 2 - 1) * lifetimeSpread));
        p.size = std::max(0.f, 1 + (Random01() * 2 - 1) * sizeSpread);
        m_Particles.push_back(p);
    }
}

void ParticleSystem::Stop() { m_Particles.clear(); }

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (m_Particles.empty() || dt <= 0) return;
    // Held at zero because a long step would otherwise reverse the particles: drag 3 over 0.5
    // seconds gives 1 - 1.5 = -0.5.
    float keep = std::max(0.f, 1 - drag * dt);
    for (auto& p : m_Particles) {
        p.age += dt;
        p.velocity = p.velocity * keep;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.life; });
}

Color ParticleSystem::ColorAt(const Particle& p) const { return Lerp(colorStart, colorEnd, Clamp01(p.age / p.life)); }

float ParticleSystem::RadiusAt(const Particle& p) const { return Lerp(sizeStart, sizeEnd, Clamp01(p.age / p.life)) * p.size; }

void ParticleSystem::Draw(Painter& painter, const DrawContext& context) {
    if (m_Particles.empty()) return;
    const Transform& t = transform();
    // Each particle is a faint wide halo under a brighter core, which reads as a soft dot.
    auto dot = [&painter, &context](Vector2 centre, float radius, Color c) {
        c.a *= context.alpha;
        if (radius <= 0.25f || c.a <= 0.004f) return;
        painter.FillCircle(centre, radius * 1.7f, c.WithAlpha(c.a * 0.28f));
        painter.FillCircle(centre, radius, c);
    };
    if (t.isRect) {
        Rect r = RectLayout::ComputeRect(t);
        Vector2 origin{r.x + r.w / 2, r.y + r.h / 2};
        for (auto& p : m_Particles)
            dot(context.CanvasToScreen(Vector2{origin.x + p.position.x, origin.y - p.position.y}), RadiusAt(p) * context.canvasScale,
                ColorAt(p));
    } else if (context.worldToScreen) {
        // Only the object's position is used, so its rotation and scale leave the burst as it is.
        Vector3 origin = t.position();
        for (auto& p : m_Particles) {
            Vector2 at = context.worldToScreen(origin + Vector3{p.position.x, p.position.y, 0});
            dot(at, RadiusAt(p) * context.pixelsPerUnit, ColorAt(p));
        }
    }
}
