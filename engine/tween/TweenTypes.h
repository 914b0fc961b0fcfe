#pragma once
// The kinds of tween the runner makes: a value between two ends, a punch (a decaying vibration
// around the start value), a path through points, and an empty one (delays and intervals).

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

enum class PathType {
    Linear,     // straight segments
    CatmullRom, // a smooth curve through every point
};

namespace tween_detail {

template <class T> class ValueTween final : public TweenBase {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), endSetting_(end) {
        duration = seconds;
    }
    void SetFrom(const T& from) {
        from_ = from;
        hasFrom_ = true;
    }

protected:
    void Capture() override;
    void Apply(float eased, int loop) override;

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T endSetting_{};
    T from_{};
    bool hasFrom_ = false;
    T start_{};
    T end_{};
};

template <class T> class PunchTween final : public TweenBase {
public:
    PunchTween(std::function<T()> getter, std::function<void(const T&)> setter, T punch, float seconds,
               int vibrato, float elasticity);

protected:
    void Capture() override { start_ = getter_ ? getter_() : T{}; }
    void Apply(float eased, int loop) override;

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T punch_{};
    int vibrato_ = 1;
    float elasticity_ = 1;
    T start_{};
};

class PathTween final : public TweenBase {
public:
    PathTween(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, std::vector<Vec3> points,
              float seconds, PathType type);
    // The point at eased progress along the path's length (exposed for tests of the curve).
    Vec3 PointAt(float progress) const;

protected:
    void Capture() override;
    void Apply(float eased, int loop) override;

private:
    struct Sample {
        int segment;
        float u;
        float distance; // from the path's start
    };
    Vec3 SegmentPoint(int segment, float u) const;

    std::function<Vec3()> getter_;
    std::function<void(const Vec3&)> setter_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    std::vector<Vec3> points_; // start + waypoints, once started
    std::vector<Sample> samples_;
};

// No value: a delay, an interval or a delayed call.
class EmptyTween final : public TweenBase {
public:
    explicit EmptyTween(float seconds) { duration = seconds; }

protected:
    void Apply(float, int) override {}
};

extern template class ValueTween<float>;
extern template class ValueTween<Vec2>;
extern template class ValueTween<Vec3>;
extern template class ValueTween<Color>;
extern template class PunchTween<float>;
extern template class PunchTween<Vec3>;

} // namespace tween_detail
} // namespace engine
