/*
 * Keeps collected experience orbs in two maps under the same ids, one holding the orb and one its
 * waiting time, and a single polling routine works through them. OnXPPickup fills both maps,
 * RespawnTick ages the entries, and Respawn removes an entry before moving and reactivating its
 * orb. Nothing comes back until BeginPlay has run, since it starts the routine.
 */
#include "combat/modes/XPPickupRespawnHelper.h"

#include "combat/modes/PickupItem.h"
#include "combat/modes/SafeArea.h"
#include "combat/modes/XPPickup.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"

#include <vector>

namespace Orb {

namespace {
constexpr const char* kExperienceEffect = "Experience";
constexpr float kNavSearchDistance = 50.f;
} // namespace

void XPPickupRespawnHelper::BeginPlay(engine::Ref<SafeArea> Area) {
    SArea = Area;
    // A repeated call must end the earlier loop, or two loops would age the same orbs and halve
    // the wait.
    if (RespawnRoutine != 0) {
        StopRoutine(RespawnRoutine);
    }
    RespawnRoutine = StartRoutine(RespawnTick());
}

void XPPickupRespawnHelper::OnXPPickup(engine::Ref<PickupItem> Item) {
    auto* Orb = dynamic_cast<XPPickup*>(Item.Get());
    // Only experience orbs come back; other pickups of the orb kind stay collected.
    if (!Orb || Orb->EffectToAdd != kExperienceEffect) {
        return;
    }
    const uint64_t Id = Orb->gameObject().InstanceID();
    RespawnElapsedTime[Id] = 0;
    ItemsToRespawn[Id] = engine::MakeRef(Orb);
}

engine::Routine XPPickupRespawnHelper::RespawnTick() {
    while (true) {
        co_await engine::WaitForSeconds(RoutineDelaySeconds);
        if (!gameObject().ActiveInHierarchy()) {
            continue;
        }
        // Respawn erases from RespawnElapsedTime, which would invalidate the iterator of a loop
        // running directly over the map, so the ids are copied first.
        std::vector<uint64_t> Ids;
        Ids.reserve(RespawnElapsedTime.size());
        for (const auto& [Id, Elapsed] : RespawnElapsedTime) {
            Ids.push_back(Id);
        }
        for (uint64_t Id : Ids) {
            auto It = RespawnElapsedTime.find(Id);
            if (It == RespawnElapsedTime.end()) {
                continue;
            }
            // With the defaults, 0.5 per tick reaches 5 on the tenth tick; ticks skipped while
            // this object is inactive add nothing.
            It->second += RoutineDelaySeconds;
            if (It->second >= RespawnTime) {
                Respawn(Id);
            }
        }
    }
}

void XPPickupRespawnHelper::Respawn(uint64_t Id) {
    const auto It = ItemsToRespawn.find(Id);
    XPPickup* Orb = It != ItemsToRespawn.end() ? It->second.Get() : nullptr;
    ItemsToRespawn.erase(Id);
    RespawnElapsedTime.erase(Id);
    if (!Orb) {
        return; // destroyed with its arena meanwhile
    }
    // Without an area the radius is 0, so the search starts at the world origin.
    const float Radius = SArea ? SArea->CurrentRadius() : 0.f;
    engine::Random& Rng = engine().random();
    // Both draws random, so the points gather towards the centre (drawn in this order).
    const engine::Vec2 Direction = Rng.InsideUnitCircle();
    const engine::Vec2 Point = Direction * Rng.Range(0.f, Radius);
    engine::NavMeshHit Hit;
    if (engine::NavMesh::Of(engine()).SamplePosition({Point.x, Point.y, 0}, Hit, kNavSearchDistance)) {
        const engine::Vec3 Old = Orb->transform().Position();
        Orb->transform().SetPosition({Hit.position.x, Hit.position.y, Old.z});
    }
    Orb->BeginPlay();
    Orb->gameObject().SetActive(true);
}

} // namespace Orb
