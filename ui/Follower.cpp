#include "ui/Follower.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace Orb {

void Follower::Follow(engine::Ref<engine::GameObject> Target, engine::Vec3 Offset) {
    FollowMe = Target;
    FollowOffset = Offset;
    Update();
}

void Follower::Update() {
    if (const engine::GameObject* Target = FollowMe.Get()) {
        transform().SetPosition(Target->transform().Position() + FollowOffset);
    }
}

void Follower::OnDisable() {
    FollowMe = {};
}

} // namespace Orb
