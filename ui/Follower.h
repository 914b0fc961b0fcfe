#pragma once
// Keeps its object on another one (plus an offset) every frame; disabling lets go.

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

    // Starts following (and snaps there at once).
    void Follow(engine::GameObject* Target, engine::Vec3 Offset = {});

protected:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Orb
