/*
 * Sets up one arena and serves it during the battle. BeginPlayCoroutine gathers the spawn points,
 * makes the effect pickups, hides and indexes them by effect, strews orbs over the level, then
 * starts the safe area and the orb respawner. Later GetRespawnPoint picks places by the area's
 * current radius, and PlaceEffectPickup shows hidden pickups from the table that the setup filled.
 * Effect pickups and orbs both report to OnPickup, which informs the respawner and hides the
 * effect pickups again. EndPlay clears away the registered objects and disables the area.
 */
#include "combat/modes/CombatEnvironment.h"

#include "combat/actors/CombatPawn.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/EffectPickup.h"
#include "combat/modes/SafeArea.h"
#include "combat/modes/XPPickup.h"
#include "combat/modes/XPPickupRespawnHelper.h"
#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "services/PoolExtensionMethods.h"

#include <algorithm>
#include <limits>

namespace Orb {

// The drawn turn is added to the authored z angle: 90 on an arena authored at 15 gives 105. With
// no angles to choose from the arena keeps its authored rotation.
void CombatEnvironment::Awake() {
    if (!PossibleAngles.empty()) {
        AppliedAngle = PossibleAngles[static_cast<size_t>(
            engine().random().Range(0, static_cast<int>(PossibleAngles.size())))];
        engine::Vec3 Euler = transform().LocalEulerAngles();
        Euler.z += AppliedAngle;
        transform().SetLocalEulerAngles(Euler);
    }
}

engine::Routine CombatEnvironment::BeginPlayCoroutine() {
    SpawnPoints.clear();
    if (engine::GameObject* Parent = SpawnPosParent.Get()) {
        for (engine::GameObject* Child : Parent->transform().Children()) {
            SpawnPoints.push_back(engine::MakeRef(Child));
        }
    }
    // A separate copy, because GetRespawnPoint erases from it for good, while SpawnPoints must
    // stay whole for first spawns and as the fallback.
    SafeSpawnPoints = SpawnPoints;
    co_await MakeEffectPickups();
    co_await InitEffectPickups();
    const int Count = static_cast<int>(SpawnPoints.size());
    // GetSpawnPoint steps on before it reads, so with 4 points a start of 0 hands out 1, 2, 3, 0.
    CurrentSpawnPointIndex = bRandomizeSpawnPointIndex && Count > 0 ? engine().random().Range(0, Count) : 0;
    co_await PlaceExperience();
    if (SafeArea* Area = SArea.Get()) {
        Area->BeginPlay();
    }
    if (XPPickupRespawnHelper* Respawner = XPPickupRespawner.Get()) {
        Respawner->BeginPlay(SArea);
    }
    co_await engine::NextFrame();
}

engine::Routine CombatEnvironment::MakeEffectPickups() {
    engine::GameObject* Parent = EffectPickupsParent.Get();
    // A container that already has children is left as it is, so a second run adds no duplicates.
    if (!Parent || Parent->transform().ChildCount() > 0 || EffectPickupSpots.empty()) {
        co_return;
    }
    engine::AssetLoader* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader || EffectPickupPrefab.empty() || !Loader->IsRegistered(EffectPickupPrefab)) {
        engine::Log::Error("Effect pickup template is not registered, the level has no pickups",
                           EffectPickupPrefab);
        co_return;
    }
    auto Handle = Loader->LoadAsync<engine::ObjectTemplate>(EffectPickupPrefab);
    co_await engine::WaitUntil([&Handle] { return Handle.IsDone(); });
    // The container is looked up again after the wait, since the arena may have been destroyed
    // while the template loaded.
    if (EffectPickupsParent && Handle.Succeeded()) {
        for (const FPickupSpot& Spot : EffectPickupSpots) {
            engine::GameObject* Made = Loader->Instantiate(Handle, EffectPickupsParent.Get());
            if (!Made) {
                break;
            }
            Made->transform().SetLocalPosition(Spot.LocalPosition);
            // A spot without an effect keeps the one set in the template.
            if (auto* Pickup = Made->GetComponent<EffectPickup>(); Pickup && !Spot.EffectUID.empty()) {
                Pickup->EffectToAdd = Spot.EffectUID;
            }
        }
    }
    Loader->Release(Handle);
}

engine::Routine CombatEnvironment::InitEffectPickups() {
    engine::GameObject* Parent = EffectPickupsParent.Get();
    if (!Parent) {
        co_return;
    }
    EffectPickupsTable.clear();
    // Weak references are collected first because the loop below waits between children, and any
    // of them may be gone by the time its turn comes.
    std::vector<engine::Ref<engine::GameObject>> Children;
    for (engine::GameObject* Child : Parent->transform().Children()) {
        Children.push_back(engine::MakeRef(Child));
    }
    std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> ShowAtStart;
    for (size_t I = 0; I < Children.size(); ++I) {
        engine::GameObject* Child = Children[I].Get();
        EffectPickup* Pickup = Child ? Child->GetComponent<EffectPickup>() : nullptr;
        if (!Pickup) {
            engine::Log::Error("Pickup container has object without the PickupItem Component!");
            continue;
        }
        engine::Ref<EffectPickup> Alive = engine::MakeRef(Pickup);
        co_await Pickup->BeginPlayCoroutine();
        if (!Alive) {
            continue;
        }
        // Keyed by the effect the pickup holds after its own begin play, so one effect can own
        // several pooled pickups.
        EffectPickupsTable[Alive->EffectToAdd].push_back(engine::MakeRef<PickupItem>(Alive.Get()));
        PickupConnections.push_back(
            Alive->EventOnPickup.Add([this](engine::Ref<PickupItem> Item) { OnPickup(Item); }));
        // A pickup by nobody, which puts the item into the hidden pool. The handler that
        // deactivates it is connected just above, so that step must come first.
        Alive->Pickup(engine::Ref<CombatPawn>());
        // A child beyond the list of spots has no start flag and stays hidden.
        const bool bShow = I < EffectPickupSpots.size() && EffectPickupSpots[I].bPlacedAtStart;
        ShowAtStart.emplace_back(Children[I], bShow);
    }
    // Level design: some of the pool waits on the floor from the start, where it was authored.
    for (auto& [Shown, bShow] : ShowAtStart) {
        if (Shown && bShow) {
            Shown->SetActive(true);
        }
    }
}

engine::Routine CombatEnvironment::PlaceExperience() {
    if (bExperiencePlaced || ExperiencePrefab.empty()) {
        co_return;
    }
    // Set before the first wait and before the checks that can fail, so a repeated call neither
    // doubles the orbs nor tries again.
    bExperiencePlaced = true;
    engine::BoxCollider2D* Bounds = InsideTheLevel.Get();
    if (!Bounds) {
        engine::Log::Error("Unable to get Level Bounds!");
        co_return;
    }
    engine::AssetLoader* Loader = engine().GetSystem<engine::AssetLoader>();
    if (!Loader || !Loader->IsRegistered(ExperiencePrefab)) {
        engine::Log::Error("Orb template is not registered, the level has no orbs", ExperiencePrefab);
        co_return;
    }
    auto Handle = Loader->LoadAsync<engine::ObjectTemplate>(ExperiencePrefab);
    co_await engine::WaitUntil([&Handle] { return Handle.IsDone(); });
    if (!Handle.Succeeded() || !InsideTheLevel) {
        Loader->Release(Handle);
        co_return;
    }
    // The collider is enabled just for measuring and disabled at the end. Syncing first makes the
    // rectangle reflect the arena's present transform, including the turn added in Awake.
    Bounds->SetEnabled(true);
    engine::Physics2D::Of(engine()).SyncTransforms();
    const engine::Rect R = Bounds->bounds();
    ExperiencePickups.clear();
    const engine::NavMesh& Nav = engine::NavMesh::Of(engine());
    engine::Random& Rng = engine().random();
    // A step of zero or less would never reach the far edge and loop forever. With a step of 10
    // and a width of 25 the columns start at 0, 10 and 20 from the left edge.
    if (ExpStep > 0) {
        const float Half = ExpStep / 2;
        for (int IX = 0;; ++IX) {
            const float X = R.x + static_cast<float>(IX) * ExpStep;
            if (!(X < R.x + R.width)) {
                break;
            }
            for (int IY = 0;; ++IY) {
                const float Y = R.y + static_cast<float>(IY) * ExpStep;
                if (!(Y < R.y + R.height)) {
                    break;
                }
                // Each grid point is shifted by up to half a step both ways, so neighbouring orbs
                // do not line up, and those at the edge may fall outside the rectangle.
                const engine::Vec3 Try{Rng.Range(X - Half, X + Half), Rng.Range(Y - Half, Y + Half), 0};
                engine::NavMeshHit Hit;
                // A point with no walkable mesh in range gets no orb, so the level holds at most
                // one orb per grid point, often fewer.
                if (!Nav.SamplePosition(Try, Hit, 0.5f, engine::NavAreas::WalkableMask)) {
                    continue;
                }
                engine::GameObject* Orb = Loader->Instantiate(Handle, ExperienceContainer.Get());
                if (!Orb) {
                    continue;
                }
                Orb->transform().SetPosition({Hit.position.x, Hit.position.y, 0});
                Orb->transform().SetRotationZ(90);
                if (XPPickup* XP = Orb->GetComponent<XPPickup>()) {
                    PickupConnections.push_back(
                        XP->EventOnPickup.Add([this](engine::Ref<PickupItem> Item) { OnPickup(Item); }));
                    ExperiencePickups.push_back(engine::MakeRef(XP));
                }
            }
        }
    }
    Loader->Release(Handle);
    // Counts the container's children rather than ExperiencePickups, so objects without an
    // XPPickup component are included.
    const size_t Amount = ExperienceContainer ? ExperienceContainer->transform().ChildCount() : 0;
    engine::Log::Warning("EXP AMOUNT: " + std::to_string(Amount));
    Bounds->SetEnabled(false);
}

void CombatEnvironment::OnPickup(engine::Ref<PickupItem> Item) {
    if (XPPickupRespawnHelper* Respawner = XPPickupRespawner.Get()) {
        Respawner->OnXPPickup(Item);
    }
    // An orb hides itself after its collect animation; anything else just goes.
    if (Item && !dynamic_cast<XPPickup*>(Item.Get())) {
        // Being inactive is what marks a pickup as free for PlaceEffectPickup.
        Item->gameObject().SetActive(false);
    }
}

engine::GameObject* CombatEnvironment::GetSpawnPoint() {
    if (SpawnPoints.empty()) {
        engine::Log::Error("No more Spawn points!");
        return nullptr;
    }
    // Wraps around, so points are shared once there have been more calls than points.
    CurrentSpawnPointIndex = (CurrentSpawnPointIndex + 1) % static_cast<int>(SpawnPoints.size());
    return SpawnPoints[static_cast<size_t>(CurrentSpawnPointIndex)].Get();
}

engine::GameObject* CombatEnvironment::GetRespawnPoint() {
    // Points the area has left behind never come back.
    std::erase_if(SafeSpawnPoints, [this](const engine::Ref<engine::GameObject>& Point) {
        return !Point || SafeAreaDistance(Point->transform().Position()) < 0;
    });
    // With the whole list outside the area, a random original point is used, even though it lies
    // outside too.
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
        // Looks at no more than five points and at none twice: with 3 safe points there are 3
        // tries.
        for (int Tries = std::min(Count, 5); Tries > 0; --Tries) {
            engine::GameObject* Candidate = Advance();
            const engine::Vec3 D = Candidate->transform().Position() - UserPos;
            // Both sides are squared distances: the default 1200 means about 34.6 units.
            if (D.x * D.x + D.y * D.y > RespawnAIMinDistancefromPlayer) {
                return Candidate;
            }
        }
        engine::Log::Error("Unable to find respawn pos far from player!");
    }
    // Without a user pawn, or with no point far enough away, the next one in turn is taken
    // regardless of distance.
    return Advance();
}

float CombatEnvironment::SafeAreaDistance(engine::Vec3 Position) const {
    const SafeArea* Area = SArea.Get();
    if (!Area) {
        // An arena without a safe area is safe everywhere.
        return std::numeric_limits<float>::max();
    }
    // The area is centred on the world origin. With a radius of 50, position (30, 40) gives 0 and
    // (36, 48) gives -10; GetRespawnPoint drops only negative values, so a point on the edge still
    // counts as safe.
    return Area->CurrentRadius() - engine::Vec2{Position.x, Position.y}.Length();
}

bool CombatEnvironment::PlaceEffectPickup(const std::string& EffectUID, engine::Vec3 Position) {
    // Up to 2 units away from the given position, at the same depth.
    const engine::Vec2 Offset = engine().random().InsideUnitCircle() * 2.f;
    const engine::Vec3 Target{Position.x + Offset.x, Position.y + Offset.y, Position.z};
    const auto It = EffectPickupsTable.find(EffectUID);
    if (It == EffectPickupsTable.end()) {
        return false;
    }
    for (const engine::Ref<PickupItem>& Pickup : It->second) {
        // A pickup still lying in the level is never moved; when all of this effect are out, the
        // call fails.
        if (Pickup && !Pickup->gameObject().ActiveSelf()) {
            Pickup->transform().SetPosition(Target);
            Pickup->gameObject().SetActive(true);
            return true;
        }
    }
    return false;
}

void CombatEnvironment::OnNewObjectSpawned(engine::GameObject* Spawned) {
    if (Spawned) {
        // Registration is what lets EndPlay find the object again.
        OtherSpawnedObjects.push_back(engine::MakeRef(Spawned));
    }
}

void CombatEnvironment::EndPlay() {
    for (const engine::Ref<engine::GameObject>& Spawned : OtherSpawnedObjects) {
        // An inactive object may already be back in its pool, so it is not returned a second time.
        if (Spawned && Spawned->ActiveInHierarchy()) {
            Lumo::PoolExtensionMethods::PoolDestroy(Spawned.Get());
        }
    }
    OtherSpawnedObjects.clear();
    if (SafeArea* Area = SArea.Get()) {
        Area->SetEnabled(false);
    }
}

} // namespace Orb
