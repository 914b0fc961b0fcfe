#pragma once
// Particles simulated by the engine and drawn by the front end as small sprites or discs. Emission
// runs for `duration` seconds (again and again when looping): a rate over time plus bursts at set
// times. Each particle gets a start life, speed, size, rotation and colour between two values, moves
// in a direction spread around the emitter's up axis, slows by drag, and is scaled and coloured over
// its life. Draws come from the system's own generator, seeded from the engine's seed and the
// system's creation order, so a seed replays the same particles without touching the game's draws.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {} // NOLINT(google-explicit-constructor): a constant
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10;
};

struct Particle {
    Vec2 position; // world units (simulated in world space)
    Vec2 velocity;
    float rotation = 0; // degrees
    float angularVelocity = 0;
    float startSize = 0;
    Color startColor;
    float age = 0;
    float lifetime = 1;
    float Life01() const { return lifetime > 0 ? math::Clamp01(age / lifetime) : 1.f; }
};

class ParticleSystem final : public Renderer {
public:
    // Main
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true; // and on every enabling, so a pooled effect plays each time it is taken
    float simulationSpeed = 1;
    int maxParticles = 500;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.2f};
    MinMax startRotation{0};   // degrees
    MinMax angularVelocity{0}; // degrees per second
    Color startColor = Color::White();
    Color startColorAlt = Color::White(); // start colours are mixed between the two at random
    float drag = 0;                       // fraction of speed lost per second
    Vec2 gravity;                         // world units per second squared

    // Emission
    float rateOverTime = 10; // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape: a disc of `radius`, directions spread over `arc` degrees around the emitter's up (+y)
    float radius = 0;
    float arc = 360;

    // Over life (multiplied with the start values)
    Color colorOverLifeStart = Color::White();
    Color colorOverLifeEnd = {1, 1, 1, 0};
    float sizeOverLifeStart = 1;
    float sizeOverLifeEnd = 1;

    std::string sprite; // empty: discs

    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now.
    void Emit(int count);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    float time() const { return time_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances by dt seconds of scene time (times the simulation speed). The engine calls it each frame.
    void Simulate(float dt);

    // Colour and size of a particle now, over-life curves applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float Draw01();
    float Between(MinMax m) { return m.min + (m.max - m.min) * Draw01(); }
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool seeded_ = false;
    float time_ = 0; // into the current cycle
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
};

} // namespace engine
