#pragma once
// "SPAWN_OBJECT": Drops pooled objects (traps) where the pawn stands.

#include "combat/actors/EffectBase.h"

#include <string>
#include <vector>

namespace Orb {

class EffectSpawnObject : public EffectBase {
public:
    std::vector<std::string> ObjectsUIDToSpawn;

    bool Activate(engine::Ref<CombatPawn> OwnerPawn) override;
    void InitVals(const FEffect& EffectData) override;
};

} // namespace Orb
