#include "combat/modes/CombatEnvironment.h"

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SafeArea.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <limits>

namespace Orb {

// Orbs, effect pickups and the safe area's start are placeholders until the arena lands; spawn
// points and their rotation are whole.
engine::Routine CombatEnvironment::BeginPlayCoroutine() {
    SpawnPoints.clear();
    if (engine::GameObject* Parent = SpawnPosParent.Get()) {
        for (engine::GameObject* Child : Parent->transform().Children()) {
            SpawnPoints.push_back(engine::MakeRef(Child));
        }
    }
    SafeSpawnPoints = SpawnPoints;
    const int Count = static_cast<int>(SpawnPoints.size());
    CurrentSpawnPointIndex = bRandomizeSpawnPointIndex && Count > 0 ? engine().random().Range(0, Count) : 0;
    co_await engine::NextFrame();
}

engine::GameObject* CombatEnvironment::GetSpawnPoint() {
    if (SpawnPoints.empty()) {
        engine::Log::Error("No more Spawn points!");
        return nullptr;
    }
    CurrentSpawnPointIndex = (CurrentSpawnPointIndex + 1) % static_cast<int>(SpawnPoints.size());
    return SpawnPoints[static_cast<size_t>(CurrentSpawnPointIndex)].Get();
}

engine::GameObject* CombatEnvironment::GetRespawnPoint() {
    // Points the area has left behind never come back.
    std::erase_if(SafeSpawnPoints, [this](const engine::Ref<engine::GameObject>& Point) {
        return !Point || SafeAreaDistance(Point->transform().Position()) < 0;
    });
    if (SafeSpawnPoints.empty()) {
        engine::Log::Error("No more Respawn points!");
        if (SpawnPoints.empty()) {
            return nullptr;
        }
        return SpawnPoints[static_cast<size_t>(
                               engine().random().Range(0, static_cast<int>(SpawnPoints.size())))]
            .Get();
    }
    const int Count = static_cast<int>(SafeSpawnPoints.size());
    auto Advance = [&] {
        SafeSpawnPointIndex = (SafeSpawnPointIndex + 1) % Count;
        return SafeSpawnPoints[static_cast<size_t>(SafeSpawnPointIndex)].Get();
    };
    CombatPawn* User = CombatGameMode::Exist() ? CombatGameMode::I()->CState.GetPlayerHero() : nullptr;
    if (User) {
        const engine::Vec3 UserPos = User->transform().Position();
        for (int Tries = std::min(Count, 5); Tries > 0; --Tries) {
            engine::GameObject* Candidate = Advance();
            const engine::Vec3 D = Candidate->transform().Position() - UserPos;
            if (D.x * D.x + D.y * D.y > RespawnAIMinDistancefromPlayer) {
                return Candidate;
            }
        }
        engine::Log::Error("Unable to find respawn pos far from player!");
    }
    return Advance();
}

float CombatEnvironment::SafeAreaDistance(engine::Vec3 Position) const {
    const SafeArea* Area = SArea.Get();
    if (!Area) {
        // An arena without a safe area is safe everywhere.
        return std::numeric_limits<float>::max();
    }
    return Area->CurrentRadius() - engine::Vec2{Position.x, Position.y}.Length();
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
