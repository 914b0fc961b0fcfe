#pragma once
// Keeps its object at another object's position plus an offset (effects that ride on a fighter).
// Disabling lets go of the target.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace Orb {

class Follower : public engine::Component {
public:
    engine::Ref<engine::GameObject> FollowMe;
    engine::Vec3 FollowOffset;

    // Follows Target from now on, placed on it at once.
    void Follow(engine::Ref<engine::GameObject> Target, engine::Vec3 Offset = {});

protected:
    void Update() override;
    void OnDisable() override;
};

} // namespace Orb
