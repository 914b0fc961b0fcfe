#pragma once
// An authored curve: keys with in and out slopes, cubic Hermite between neighbours, held flat before
// the first and after the last key. One key is a constant, no keys evaluate to 0.
// JSON: {"Keys":[{"Time":0,"Value":1,"InTangent":0,"OutTangent":0}, ...]}; keys out of time order are
// sorted when read, with a warning.

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

struct CurveKey {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;  // slope arriving at the key
    float OutTangent = 0; // slope leaving the key

    bool operator==(const CurveKey&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<CurveKey>& Keys() const { return keys_; }
    // Replaces the keys; returns false (and sorts them) when they were out of time order.
    bool SetKeys(std::vector<CurveKey> keys);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<CurveKey> keys_;
};

void to_json(nlohmann::ordered_json& j, const CurveKey& k);
void from_json(const nlohmann::ordered_json& j, CurveKey& k);
void to_json(nlohmann::ordered_json& j, const AnimationCurve& c);
void from_json(const nlohmann::ordered_json& j, AnimationCurve& c);

} // namespace engine
