/*
 * Copies the target's position plus the offset onto its own object in LateUpdate; rotation and
 * scale are left alone, and without a target the object stays put.
 */
#include "ui/Follower.h"

#include "engine/object/GameObject.h"

namespace Orb {

void Follower::Follow(engine::GameObject* Target, engine::Vec3 Offset) {
    FollowMe = engine::MakeRef(Target);
    FollowOffset = Offset;
    LateUpdate();
}

void Follower::LateUpdate() {
    if (FollowMe) {
        transform().SetPosition(FollowMe->transform().Position() + FollowOffset);
    }
}

void Follower::OnDisable() {
    FollowMe.Reset();
}

} // namespace Orb
