#pragma once
// Small value types and numeric helpers shared by the engine and the game.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, since squaring keeps their order and saves the root.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // Lengths up to 1e-5 give the zero vector instead of a division by almost nothing; (3, 4)
        // has length 5 and gives (0.6, 0.8).
        return l > 1e-5f ? *this / l : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

struct Color {
    // Defaults to opaque white. The arithmetic does not clamp, so White() + White() has 2 in each
    // component.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Component-wise, so colours blend and tween like vectors.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; returns false and leaves out untouched on malformed text.
    static bool FromHex(const char* text, Color& out);
};

namespace math {

// NaN fails both comparisons and comes back as NaN.
constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Expects lo <= hi. The low bound is tested first, so Clamp(5, 10, 0) gives 10.
template <class T> constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Stays between the ends: Lerp(10, 20, 1.5) gives 20, where LerpUnclamped gives 25.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Equal ends would divide by zero and give 0 instead. Descending ends work: InverseLerp(10, 0,
// 2.5) is -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
// Returns the target itself once it is within reach, so it neither overshoots nor jitters: from 9
// by 3, target 10 gives 10 and target 0 gives 6. Expects maxDelta >= 0, because copysign drops its
// sign.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + std::copysign(maxDelta, target - current);
}

// Approximate float equality: equal within max(1e-6 * max(|a|, |b|), 8 * the smallest positive float).
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000. The comparison is strict, so the
    // tiny floor is what makes 0 equal 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                       std::numeric_limits<float>::denorm_min() * 8.f);
}

// Every float-to-int conversion goes through these: out of range is undefined behaviour in C++, so
// a value beyond the int range saturates to its end (+infinity to the largest int, -infinity to the
// smallest) and a NaN becomes 0. A huge heal therefore heals to the maximum instead of wrapping.
template <typename Int = int> Int SaturateTo(double integral) {
    constexpr double Lo = static_cast<double>(std::numeric_limits<Int>::min());
    // 2^63 is not representable in int64_t; compare against the first value past the range.
    constexpr double PastHi = -Lo;
    if (std::isnan(integral)) {
        return 0;
    }
    if (integral >= PastHi) {
        return std::numeric_limits<Int>::max();
    }
    if (integral <= Lo) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(integral);
}

// Rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4), saturating.
inline int RoundToEven(double v) {
    return SaturateTo<int>(std::nearbyint(v));
}
inline int64_t RoundToEven64(double v) {
    return SaturateTo<int64_t>(std::nearbyint(v));
}
inline int CeilToInt(double v) {
    return SaturateTo<int>(std::ceil(v));
}
inline int FloorToInt(double v) {
    return SaturateTo<int>(std::floor(v));
}
// Truncates toward zero, saturating.
inline int TruncToInt(double v) {
    return SaturateTo<int>(std::trunc(v));
}
// a + b, saturating at the int range.
inline int AddSaturated(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}
// a - b, saturating at the int range.
inline int SubtractSaturated(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) - b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace math
} // namespace engine
