#include "combat/modes/CombatEnvironment.h"

#include "combat/modes/SafeArea.h"
#include "engine/object/GameObject.h"

namespace Orb {

// Placeholder bodies until the arena lands.
engine::Routine CombatEnvironment::BeginPlayCoroutine() {
    co_await engine::NextFrame();
}

engine::GameObject* CombatEnvironment::GetSpawnPoint() {
    return nullptr;
}

engine::GameObject* CombatEnvironment::GetRespawnPoint() {
    return nullptr;
}

float CombatEnvironment::SafeAreaDistance(engine::Vec3 Position) const {
    const SafeArea* Area = SArea.Get();
    const float Radius = Area ? Area->CurrentRadius() : 0.f;
    return Radius - engine::Vec2{Position.x, Position.y}.Length();
}

bool CombatEnvironment::PlaceEffectPickup(const std::string& /*EffectUID*/, engine::Vec3 /*Position*/) {
    return false;
}

void CombatEnvironment::OnNewObjectSpawned(engine::GameObject* Spawned) {
    if (Spawned) {
        OtherSpawnedObjects.push_back(engine::MakeRef(Spawned));
    }
}

void CombatEnvironment::EndPlay() {}

} // namespace Orb
