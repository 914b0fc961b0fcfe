#pragma once
// The one seeded generator of the simulation. Integer draws exclude the upper bound, float draws
// include it.

#include "engine/core/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return seed_; }

    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1]
    float Value();
    bool Chance(float probability) { return Value() < probability; }
    // A uniform point inside the unit circle.
    Vec2 InsideUnitCircle();

    std::mt19937_64& Generator() { return gen_; }

private:
    uint64_t seed_ = 1;
    std::mt19937_64 gen_;
};

} // namespace engine
