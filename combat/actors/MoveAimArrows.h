#pragma once
// The player's move arrow and the ground ring under every fighter, coloured for the player or a bot.

#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class ShapeRenderer;
} // namespace engine

namespace Orb {

class CombatMovement2D;

class MoveAimArrows : public engine::Component {
public:
    engine::Ref<engine::GameObject> MoveArrow;
    engine::Ref<CombatMovement2D> Move2D;
    // Centre and border of the ring: player, then bot.
    std::vector<engine::Color> ShadowColors;
    // The ground ring.
    engine::Ref<engine::ShapeRenderer> MRenderer;

    void BeginPlay(bool bAIControlled);

protected:
    void Update() override;
};

} // namespace Orb
