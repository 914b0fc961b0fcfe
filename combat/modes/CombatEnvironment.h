#pragma once
// The arena of one battle: spawn points (first spawns and bot respawns), the experience orbs over the
// level, the pool of effect pickups, objects spawned during the battle, and the shrinking safe area.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class GameObject;
} // namespace engine

namespace Orb {

class SafeArea;
class PickupItem;
class XPPickup;
class XPPickupRespawnHelper;

class CombatEnvironment : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> SpawnPoints;
    bool bRandomizeSpawnPointIndex = true;
    int CurrentSpawnPointIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> SafeSpawnPoints;
    int SafeSpawnPointIndex = 0;
    engine::Ref<engine::GameObject> SpawnPosParent;
    engine::Ref<engine::GameObject> EffectPickupsParent;
    std::map<std::string, std::vector<engine::Ref<PickupItem>>> EffectPickupsTable;
    std::vector<engine::Ref<engine::GameObject>> OtherSpawnedObjects;
    engine::Ref<SafeArea> SArea;
    engine::Ref<engine::BoxCollider2D> InsideTheLevel;
    engine::Ref<engine::GameObject> ExperienceContainer;
    // Object template address of the orb.
    std::string ExperiencePrefab;
    float ExpStep = 10;
    std::vector<engine::Ref<XPPickup>> ExperiencePickups;
    // Compared with the squared distance from the user's pawn.
    float RespawnAIMinDistancefromPlayer = 1200;
    std::vector<float> PossibleAngles;
    engine::Ref<XPPickupRespawnHelper> XPPickupRespawner;

    // Where the level's pooled effect pickups are made from the template EffectPickupPrefab at begin
    // play (in EffectPickupsParent's frame); a spot placed at start is shown there once hidden.
    struct FPickupSpot {
        std::string EffectUID;
        engine::Vec3 LocalPosition;
        bool bPlacedAtStart = true;
    };
    std::string EffectPickupPrefab;
    std::vector<FPickupSpot> EffectPickupSpots;
    // The turn chosen from PossibleAngles when the arena was created (0 without one).
    float AppliedAngle = 0;

    // Run by the initialisation before the fighters are made.
    engine::Routine BeginPlayCoroutine();
    engine::GameObject* GetSpawnPoint();
    engine::GameObject* GetRespawnPoint();
    // Safe radius minus the position's distance from the origin (negative = outside).
    float SafeAreaDistance(engine::Vec3 Position) const;
    // Activates a pooled pickup of that effect near the position; false when none is free.
    bool PlaceEffectPickup(const std::string& EffectUID, engine::Vec3 Position);
    void OnNewObjectSpawned(engine::GameObject* Spawned);
    void EndPlay();

protected:
    void Awake() override;

private:
    engine::Routine MakeEffectPickups();
    engine::Routine InitEffectPickups();
    engine::Routine PlaceExperience();
    void OnPickup(engine::Ref<PickupItem> Item);

    std::vector<engine::Connection> PickupConnections;
    bool bExperiencePlaced = false;
};

} // namespace Orb
