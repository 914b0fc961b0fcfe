#pragma once
// The pooled visuals that effects put on a fighter: taken at the pawn, riding on it, and returned by
// the pool when their lifetime is over.

#include <string>

namespace engine {
class GameObject;
}

namespace Orb {

class CombatPawn;

struct EffectVFX {
    // The pooled object of Tag at the pawn without rotation, following it, back in the pool after
    // Lifetime seconds (for ever when not above 0). Null when the pool has none.
    static engine::GameObject* TakeFollowing(const std::string& Tag, CombatPawn& Pawn, float Lifetime);
    static void SetLifetime(engine::GameObject& VFX, float Lifetime);
};

} // namespace Orb
