#pragma once
// The one seeded generator of the simulation. Integer draws exclude the upper bound, float draws
// include it. Every draw is our own arithmetic (xoshiro256** seeded through splitmix64, Lemire's
// unbiased bounded integers, 24-bit floats), so a seed gives the same sequence with any compiler and
// standard library.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <limits>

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

    // The next raw 64 bits (xoshiro256**).
    uint64_t NextU64();
    // Unbiased in [0, bound); 0 when bound is 0.
    uint32_t Below(uint32_t bound);

    // The generator state, for the world's state hash and for generators whose state is saved.
    const std::array<uint64_t, 4>& State() const { return state_; }
    // Continues a saved sequence; an all-zero state (never produced) reseeds with seed instead.
    void SetState(uint64_t seed, const std::array<uint64_t, 4>& state);

    // A standard uniform random bit generator over this one (std::sample, std::shuffle-like code);
    // mind that std algorithms may consume it differently between libraries.
    struct Bits {
        Random* random;
        using result_type = uint64_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return std::numeric_limits<uint64_t>::max(); }
        result_type operator()() { return random->NextU64(); }
    };
    Bits Generator() { return Bits{this}; }

private:
    uint64_t seed_ = 1;
    std::array<uint64_t, 4> state_{};
};

} // namespace engine
