#pragma once
// Easing functions: map a tween's linear progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1;
// back and elastic eases overshoot in between).

#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// A custom easing curve (an authored animation curve, for instance).
using EaseFunction = std::function<float(float)>;

// The eased value of t; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

// Name as written in content ("OutBack"); false for an unknown name.
bool EaseFromName(const char* name, Ease& out);

} // namespace engine
