#pragma once
// A mine laid by a fighter's skill: the circle under it shows friend (the user's own) or enemy, and
// the first other fighter to step on it gets its explosion, dealt in the layer's name.

#include "combat/modes/SpawnObjectOnTrigger.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Orb {

class SpawnMine : public SpawnObjectOnTrigger {
public:
    engine::Ref<engine::SpriteRenderer> CircleUnderTheMine;
    engine::Color FriendColor{0.3f, 0.8f, 1, 0.8f};
    engine::Color EnemyColor{1, 0.3f, 0.25f, 0.8f};

    void SetInstigator(int InstigatorToSet) override;
    engine::GameObject* OnObjectSpawned(Health* Victim) override;
};

} // namespace Orb
