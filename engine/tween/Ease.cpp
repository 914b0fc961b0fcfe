/*
 * Turns linear progress into eased progress and looks easings up by their content name. Evaluate
 * settles the two ends first, then uses one formula per easing for the range between them. The
 * bounce easings share one helper, mirrored or halved as needed. Nothing here keeps state, so
 * calls do not depend on each other.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // the classic 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot on each half

// Four parabola arcs that meet at the value 1. Since n is d squared, the first arc reaches 1 at t
// = 1/d, and the offsets make each later arc start at 1 too. For t = 0.5 the second arc applies:
// (1.375 - 1.5) squared + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) {
        return n * t * t;
    }
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The array size must equal the number of rows: a missing row would leave a null name, which
// strcmp in EaseFromName cannot take. A new easing needs a row here and a case in Evaluate.
constexpr std::array<std::pair<const char*, Ease>, 25> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
}};

} // namespace

float Evaluate(Ease ease, float t) {
    // The ends are fixed here because some formulas miss them: InExpo would give 2^-10, about
    // 0.001, at t = 0.
    if (!(t > 0.f)) {
        return 0.f; // also catches NaN
    }
    if (t >= 1.f) {
        return 1.f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the join has no step; the cubic and quartic versions
        // work alike.
        return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                        : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InBack:
        // Dips below 0 before rising: at t = 0.5 it is 0.338 - 0.425, about -0.088.
        return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                   : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                      2.f) /
                         2.f;
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::InElastic:
        // The shift of 10.75 puts the sine at -1 when t = 1, so the curve runs into 1 without a
        // jump.
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::InOutElastic: {
        constexpr float c = 2.f * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                        : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
    }
    }
    // Reached for a value that is no enumerator, which then eases linearly.
    return t;
}

// The match is exact and case-sensitive; a null or unknown name leaves out unchanged.
bool EaseFromName(const char* name, Ease& out) {
    if (!name) {
        return false;
    }
    for (const auto& [n, e] : kNames) {
        if (std::strcmp(n, name) == 0) {
            out = e;
            return true;
        }
    }
    return false;
}

} // namespace engine
