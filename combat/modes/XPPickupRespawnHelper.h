#pragma once
// Brings collected experience orbs back after RespawnTime at a random walkable point inside the safe
// area.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <map>

namespace Orb {

class PickupItem;
class XPPickup;
class SafeArea;

class XPPickupRespawnHelper : public engine::Component {
public:
    float RoutineDelaySeconds = 0.5f;
    float RespawnTime = 5;
    // Keyed by the orb object's instance id.
    std::map<uint64_t, engine::Ref<XPPickup>> ItemsToRespawn;
    std::map<uint64_t, float> RespawnElapsedTime;
    engine::Ref<SafeArea> SArea;

    void BeginPlay(engine::Ref<SafeArea> Area);
    void OnXPPickup(engine::Ref<PickupItem> Item);

private:
    // Every RoutineDelaySeconds: ages the tracked orbs and brings back those that waited long enough.
    engine::Routine RespawnTick();
    // Places the orb at a random walkable point inside the safe area (or leaves it where it was when
    // the mesh has none near) and makes it collectable again.
    void Respawn(uint64_t Id);
    engine::RoutineId RespawnRoutine = 0;
};

} // namespace Orb
