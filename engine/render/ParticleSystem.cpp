/*
 * Simulate ages and moves the live particles, removes the expired ones, then walks the emission
 * clock through dt, spawning from bursts and from the steady rate. Spawn takes its random values
 * from a generator owned by the system, so equal seeds and equal calls give equal effects. Play
 * and Stop control emission only; living particles carry on unless Stop is told to clear.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265f / 180.f;

// Advances the caller's state by a fixed step and scrambles a copy, so any starting state works,
// zero included.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

void ParticleSystem::Awake() {
    Renderer::Awake();
    // Sequence is mixed in so that systems with different values draw different streams from one
    // engine seed.
    rng_ = engine().config().seed * 0xD1B54A32D192ED03ull + Sequence();
    seeded_ = true;
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        // Play does nothing while already playing, so stopping first is what makes enabling
        // restart from time zero.
        Stop(true);
        Play();
    }
}

float ParticleSystem::Draw01() {
    // Covers a draw made before Awake, such as an early Emit.
    if (!seeded_) {
        rng_ = 0x5EEDull + Sequence();
        seeded_ = true;
    }
    // 24 random bits onto [0, 1], the same on every standard library.
    return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>((1u << 24) - 1);
}

void ParticleSystem::Play() {
    if (playing_) {
        return;
    }
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped and old ones stay. Returning before the draws leaves
    // the random stream untouched.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    Particle p;
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    // Adding 90 degrees centres the arc on the object's up direction; an arc of 60 spreads 30 to
    // each side.
    float up = t.WorldRotationZ() + 90.f;
    float angle = (up + (Draw01() - 0.5f) * std::clamp(arc, 0.f, 360.f)) * kDegToRad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    // The square root spreads particles evenly over the area instead of crowding the centre: a
    // draw of 0.25 lands at half the radius.
    float at = radius > 0 ? radius * std::sqrt(Draw01()) : 0.f;
    p.position = t.Position().XY() + dir * (at * std::fabs(scale.x));
    p.velocity = dir * Between(startSpeed);
    p.lifetime = std::max(Between(startLifetime), 0.001f);
    p.startSize = Between(startSize) * std::fabs(scale.x);
    p.rotation = Between(startRotation);
    p.angularVelocity = Between(angularVelocity);
    float mix = Draw01();
    // One draw mixes all channels, so the colour lies on the line between the two.
    p.startColor = startColor + (startColorAlt - startColor) * mix;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    dt *= std::max(simulationSpeed, 0.f);
    if (dt <= 0) {
        return;
    }
    // Age and move first, so particles born this step start at their origin.
    float keep = std::max(0.f, 1.f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Drag 2 at dt 0.1 keeps 0.8 of the velocity; the floor of zero stops strong drag from
        // reversing the motion.
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) {
        return;
    }
    float cycle = std::max(duration, 0.001f);
    float remaining = dt;
    while (remaining > 0 && playing_) {
        // Slices end at the cycle's end, so a long dt loses nothing: at 0.9 of a 1 second cycle,
        // 0.3 splits into 0.1 and 0.2.
        float step = std::min(remaining, cycle - time_);
        float from = time_, to = time_ + step;
        for (const ParticleBurst& b : bursts) {
            float at = std::clamp(b.time, 0.f, cycle);
            // The start counts and the end does not, so a burst between two slices fires once. The
            // cycle's last slice includes its end, or bursts clamped to the duration would never
            // fire.
            if (at >= from && (at < to || (to >= cycle && at <= to))) {
                Emit(b.count);
            }
        }
        emitDebt_ += rateOverTime * step;
        int n = static_cast<int>(emitDebt_);
        // The fraction carries over: rate 10 with 0.016 second steps adds 0.16 each, so the
        // seventh emits one and keeps 0.12.
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        time_ = to;
        remaining -= step;
        if (time_ >= cycle) {
            if (looping) {
                time_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = p.Life01();
    return Mul(p.startColor, colorOverLifeStart + (colorOverLifeEnd - colorOverLifeStart) * t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Scales the size fixed at birth: startSize 2 shrinking from 1 to 0 gives 1 when Life01 is
    // 0.5.
    return p.startSize * math::LerpUnclamped(sizeOverLifeStart, sizeOverLifeEnd, p.Life01());
}

} // namespace engine
