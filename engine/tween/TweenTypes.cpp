/*
 * Computes the values that the tween kinds write. Capture must run before Apply: it fixes the
 * start value, and for paths also builds a distance table, and Apply then turns eased progress
 * into a value for the setter. Because relative is read in Capture, it can still be changed until
 * the tween starts. Missing getters give a default start value, and missing setters make Apply do
 * nothing. The template bodies live here, so a new value type needs its own instantiation at the
 * end.
 */
#include "engine/tween/TweenTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween_detail {

namespace {

constexpr int kSamplesPerSegment = 16;

// Overshooting eases must not produce colours outside the displayable range.
template <class T> T Settle(const T& v) {
    return v;
}
template <> Color Settle(const Color& c) {
    return {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b), math::Clamp01(c.a)};
}

// A vibration that starts and ends at zero: vibrato full swings, fading linearly; swings back past
// the start are scaled by the elasticity.
float PunchShape(float t, int vibrato, float elasticity) {
    if (t <= 0.f || t >= 1.f) {
        return 0.f;
    }
    float s = std::sin(2.f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t) * (1.f - t);
    return s < 0.f ? s * elasticity : s;
}

} // namespace

template <class T> void ValueTween<T>::Capture() {
    // An explicit start wins over the getter, which is then not called.
    start_ = hasFrom_ ? from_ : (getter_ ? getter_() : T{});
    end_ = relative ? start_ + endSetting_ : endSetting_;
}

template <class T> void ValueTween<T>::Apply(float eased, int loop) {
    T delta = end_ - start_;
    // Incremental loops carry on from where the last one ended. With start 5, delta 3, loop 2 and
    // eased 0.5, k is 2.5 and the value is 12.5. Colours stop at 1 because Settle clamps them.
    float k = eased + (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    if (setter_) {
        setter_(Settle(start_ + delta * k));
    }
}

template <class T>
PunchTween<T>::PunchTween(std::function<T()> getter, std::function<void(const T&)> setter, T punch,
                          float seconds, int vibrato, float elasticity)
    : getter_(std::move(getter)), setter_(std::move(setter)), punch_(punch), vibrato_(std::max(vibrato, 1)),
      elasticity_(math::Clamp01(elasticity)) {
    duration = seconds;
    ease = Ease::Linear; // the shape already fades out
}

// The loop number is ignored, so each loop repeats the same shake around start_.
template <class T> void PunchTween<T>::Apply(float eased, int) {
    if (setter_) {
        setter_(start_ + punch_ * PunchShape(eased, vibrato_, elasticity_));
    }
}

PathTween::PathTween(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                     std::vector<Vec3> points, float seconds, PathType type)
    : getter_(std::move(getter)), setter_(std::move(setter)), waypoints_(std::move(points)), type_(type) {
    duration = seconds;
}

void PathTween::Capture() {
    Vec3 start = getter_ ? getter_() : Vec3{};
    // The start is always point 0, so points_ is never empty after Capture, even without
    // waypoints. Relative waypoints are all offsets from the start, not from the point before.
    points_.assign(1, start);
    for (Vec3 p : waypoints_) {
        points_.push_back(relative ? start + p : p);
    }
    // Sample every segment so progress maps to distance travelled (an even speed along the path).
    samples_.clear();
    // The zero sample gives the first segment a lower neighbour to interpolate from. Two waypoints
    // make two segments and 1 + 2 * 16 = 33 samples.
    samples_.push_back({0, 0.f, 0.f});
    float total = 0;
    Vec3 prev = start;
    for (int seg = 0; seg + 1 < static_cast<int>(points_.size()); ++seg) {
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            float u = static_cast<float>(i) / kSamplesPerSegment;
            Vec3 p = SegmentPoint(seg, u);
            total += Vec3::Distance(prev, p);
            samples_.push_back({seg, u, total});
            prev = p;
        }
    }
}

Vec3 PathTween::SegmentPoint(int segment, float u) const {
    int last = static_cast<int>(points_.size()) - 1;
    Vec3 p1 = points_[static_cast<size_t>(segment)];
    Vec3 p2 = points_[static_cast<size_t>(std::min(segment + 1, last))];
    if (type_ == PathType::Linear) {
        return p1 + (p2 - p1) * u;
    }
    // Neighbours beyond the ends repeat the end point, so the first and last segments need no
    // special case. The cubic gives exactly p1 at u = 0 and p2 at u = 1, which joins the segments.
    Vec3 p0 = points_[static_cast<size_t>(std::max(segment - 1, 0))];
    Vec3 p3 = points_[static_cast<size_t>(std::min(segment + 2, last))];
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vec3 PathTween::PointAt(float progress) const {
    // Before Capture there are no samples either, and back() below needs at least one.
    if (points_.empty()) {
        return {};
    }
    float total = samples_.back().distance;
    // With a single point, or all points in one place, there is no length to divide up.
    if (points_.size() < 2 || total <= 0.f) {
        return points_.back();
    }
    // Eases that overshoot are held at the path's ends. On a straight path 0, 10, 40, progress 0.5
    // gives d = 20, which falls between the samples at 19.375 and 21.25. Then f is 1/3 and u is
    // 1/3 of the second segment, which is 20 again.
    float d = math::Clamp01(progress) * total;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                               [](const Sample& s, float v) { return s.distance < v; });
    if (it == samples_.begin()) {
        return points_.front();
    }
    if (it == samples_.end()) {
        return points_.back();
    }
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    float span = b.distance - a.distance;
    float f = span > 0.f ? (d - a.distance) / span : 0.f;
    // Without this, u would run backwards from 1 to 1/16 when the two samples lie on either side
    // of a joint.
    float ua = a.segment == b.segment ? a.u : 0.f; // a sample ending the previous segment starts this one
    return SegmentPoint(b.segment, ua + (b.u - ua) * f);
}

void PathTween::Apply(float eased, int) {
    if (setter_) {
        setter_(PointAt(eased));
    }
}

template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;
template class PunchTween<float>;
template class PunchTween<Vec3>;

} // namespace engine::tween_detail
