#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// splitmix64 (Steele, Lea, Flood): spreads a seed over the four state words.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (auto& word : state_) {
        word = SplitMix64(x); // never all zero: splitmix64 is a bijection of distinct inputs
    }
}

void Random::SetState(uint64_t seed, const std::array<uint64_t, 4>& state) {
    if (state == std::array<uint64_t, 4>{}) {
        Seed(seed);
        return;
    }
    seed_ = seed;
    state_ = state;
}

// xoshiro256** 1.0 (Blackman, Vigna).
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// Lemire, "Fast Random Integer Generation in an Interval" (2019): multiply the 32 high bits by the
// bound, and reject only the few low products that would bias the result.
uint32_t Random::Below(uint32_t bound) {
    if (bound == 0) {
        return 0;
    }
    uint64_t m = (NextU64() >> 32) * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = (NextU64() >> 32) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The span of two ints always fits 32 unsigned bits.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can be drawn.
    constexpr uint32_t kMax = (1u << 24) - 1;
    const auto bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec2 Random::InsideUnitCircle() {
    float angle = Value() * 2.f * std::numbers::pi_v<float>;
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace engine
