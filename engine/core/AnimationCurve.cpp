/*
 * Stores curve keys in time order and interpolates between them. The constructor, the two
 * factories and from_json all go through SetKeys, which sorts when needed; Evaluate relies on that
 * order for its binary search. The JSON functions convert single keys and whole curves, and
 * reading a curve logs a warning if its keys had to be sorted.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Strictly less, so keys sharing a time count as being in order.
bool ByTime(const CurveKey& a, const CurveKey& b) {
    return a.Time < b.Time;
}

// A missing or null field leaves out as it was; a value of another type makes get throw.
void ReadFloat(const nlohmann::ordered_json& j, const char* key, float& out) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) {
        out = it->get<float>();
    }
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so the result is a constant v0 and v1 is
    // dropped.
    if (t0 == t1) {
        return AnimationCurve({CurveKey{t0, v0, 0, 0}});
    }
    // From (0, 1) to (2, 5) the slope is 2. With both inner tangents equal to it, the cubic
    // becomes a straight line.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({CurveKey{t0, v0, 0, slope}, CurveKey{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({CurveKey{t0, v0, 0, 0}});
    }
    return AnimationCurve({CurveKey{t0, v0, 0, 0}, CurveKey{t1, v1, 0, 0}});
}

bool AnimationCurve::SetKeys(std::vector<CurveKey> keys) {
    keys_ = std::move(keys);
    if (std::is_sorted(keys_.begin(), keys_.end(), ByTime)) {
        return true;
    }
    // A stable sort keeps keys with equal times in the order given, which matters because such a
    // pair forms a jump in the curve.
    std::stable_sort(keys_.begin(), keys_.end(), ByTime);
    return false;
}

// Handles the ends first, so the search below always has a key on each side of time. Where two
// inner keys share a time, the later one applies from that time on.
float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0;
    }
    if (keys_.size() == 1 || time <= keys_.front().Time) {
        return keys_.front().Value;
    }
    if (time >= keys_.back().Time) {
        return keys_.back().Value;
    }
    // First key strictly after time; its predecessor is at or before time.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.Time; });
    const CurveKey& k0 = *(next - 1);
    const CurveKey& k1 = *next;
    const float dt = k1.Time - k0.Time;
    // An infinite slope is a step: hold the left value until the next key.
    if (!std::isfinite(k0.OutTangent) || !std::isfinite(k1.InTangent) || dt <= 0) {
        return k0.Value;
    }
    // t runs from 0 to 1 across the segment. The slopes are per unit of time, so they are
    // multiplied by dt below. With flat tangents from (0, 0) to (2, 4), time 0.5 gives t = 0.25,
    // h01 = 0.15625 and a value of 0.625.
    const float t = (time - k0.Time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    return h00 * k0.Value + h10 * k0.OutTangent * dt + h01 * k1.Value + h11 * k1.InTangent * dt;
}

void to_json(nlohmann::ordered_json& j, const CurveKey& k) {
    j = nlohmann::ordered_json{{"Time", ShortestFloat(k.Time)},
                               {"Value", ShortestFloat(k.Value)},
                               {"InTangent", ShortestFloat(k.InTangent)},
                               {"OutTangent", ShortestFloat(k.OutTangent)}};
}

void from_json(const nlohmann::ordered_json& j, CurveKey& k) {
    if (!j.is_object()) {
        throw nlohmann::ordered_json::type_error::create(302, "curve key must be an object", &j);
    }
    // Resets the key first, so absent fields become 0 and do not keep what k held before.
    k = CurveKey{};
    ReadFloat(j, "Time", k.Time);
    ReadFloat(j, "Value", k.Value);
    ReadFloat(j, "InTangent", k.InTangent);
    ReadFloat(j, "OutTangent", k.OutTangent);
}

void to_json(nlohmann::ordered_json& j, const AnimationCurve& c) {
    j = nlohmann::ordered_json{{"Keys", c.Keys()}};
}

// Null, or an object without Keys, gives an empty curve. The keys are read into a local vector, so
// if one of them throws, c is unchanged.
void from_json(const nlohmann::ordered_json& j, AnimationCurve& c) {
    std::vector<CurveKey> keys;
    if (!j.is_null() && !j.is_object()) {
        throw nlohmann::ordered_json::type_error::create(302, "curve must be an object with Keys", &j);
    }
    if (!j.is_null()) {
        if (auto it = j.find("Keys"); it != j.end() && !it->is_null()) {
            keys = it->get<std::vector<CurveKey>>();
        }
    }
    if (!c.SetKeys(std::move(keys))) {
        Log::Warning("Animation curve keys are out of time order; sorted them");
    }
}

} // namespace engine
