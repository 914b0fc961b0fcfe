/*
 * EvaluatePosition turns a fraction of the path into a distance, walks the segments until that
 * distance is used up, and transforms the point found to world space. DollyCart brings its
 * position into range and places its object there, with Update using the same SetPosition as
 * outside callers.
 */
#include "engine/render/Dolly.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

#include <cmath>

namespace engine {

float DollyTrack::PathLength() const {
    float len = 0;
    for (size_t i = 1; i < waypoints.size(); ++i) {
        len += Vec3::Distance(waypoints[i - 1], waypoints[i]);
    }
    if (looped && waypoints.size() > 1) {
        len += Vec3::Distance(waypoints.back(), waypoints.front());
    }
    return len;
}

Vec3 DollyTrack::EvaluatePosition(float position) const {
    if (waypoints.empty()) {
        return transform().Position();
    }
    if (looped) {
        // Wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        position -= std::floor(position);
    } else {
        position = math::Clamp01(position);
    }
    float target = position * PathLength();
    size_t n = waypoints.size();
    // A loop has an extra segment from the last waypoint to the first. A single open waypoint has
    // none and falls through to the final return.
    size_t segments = looped ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        Vec3 a = waypoints[i], b = waypoints[(i + 1) % n];
        float len = Vec3::Distance(a, b);
        // The last segment takes whatever rounding left over. The length check below covers
        // repeated waypoints.
        if (target <= len || i + 1 == segments) {
            float t = len > 0 ? math::Clamp01(target / len) : 0.f;
            return transform().TransformPoint(a + (b - a) * t);
        }
        target -= len;
    }
    return transform().TransformPoint(waypoints.front());
}

void DollyCart::SetPosition(float p) {
    DollyTrack* track = path.Get();
    // Without a track the position is still clamped and stored, but the object stays put.
    position = track && track->looped ? p - std::floor(p) : math::Clamp01(p);
    if (track) {
        transform().SetPosition(track->EvaluatePosition(position));
    }
}

void DollyCart::Update() {
    SetPosition(position + speed * engine().time().deltaTime);
}

} // namespace engine
