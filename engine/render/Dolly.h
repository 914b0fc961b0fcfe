#pragma once
// A camera flight: a DollyTrack is a path of waypoints (in the track's space, straight segments,
// optionally closed) and a DollyCart rides it at a position that runs from 0 (the first waypoint) to
// 1 (the end), measured along the path's length. The cart moves at `speed` positions per second and
// stops at 1 unless the track loops.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {

class DollyTrack final : public Component {
public:
    std::vector<Vec3> waypoints;
    bool looped = false;

    float PathLength() const;
    // World position at a normalised position (clamped to 0..1, wrapped when looped).
    Vec3 EvaluatePosition(float position) const;
};

class DollyCart final : public Component {
public:
    Ref<DollyTrack> path;
    float position = 0;
    float speed = 0.25f;

    void SetPosition(float p);

protected:
    void Update() override;
};

} // namespace engine
