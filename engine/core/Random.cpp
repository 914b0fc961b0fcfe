#include "engine/core/Random.h"

#include <cmath>
#include <numbers>

namespace engine {

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(min + static_cast<int64_t>(d(gen_)));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can be drawn.
    constexpr uint32_t kMax = (1u << 24) - 1;
    uint32_t bits = static_cast<uint32_t>(gen_() >> 40);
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
