/*
 * Builds a small world in which one or a few fighters can be stepped frame by frame and inspected.
 * The constructor sets up the engine, camera, projectile catalogue and object pools; a test then
 * adds fighters and walls and drives everything through Step. The free helpers make the projectile
 * and gun data that is fed in. Registry and the pools are built from the same catalogue, so a
 * projectile's UID has to match across the guns, the catalogue and the pool looks.
 */
#pragma once
// A headless arena for the fighters' tests: a seeded engine, the content registry with a small set of
// projectiles, the weapon pools, a main camera over the origin, walls and fighters made of a pawn
// (movement, fire power) and its hit circle (layer "Health") with a health.

#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatGun.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "services/TheObjectPool.h"

#include <memory>
#include <string>
#include <vector>

namespace combattest {

inline Orb::FProjectile Projectile(std::string UID, float Damage, float Speed, float Range,
                                   float Lifetime = 0, std::string SpawnOnDestroy = "") {
    return Orb::FProjectile{std::move(UID), Damage, Speed, Range, Lifetime, std::move(SpawnOnDestroy)};
}

inline Orb::FGun Gun(std::string ID, Orb::FGun::EType Type, float Cooldown, std::vector<Orb::FShotData> Shots,
                     float DamageMF = 1) {
    Orb::FGun G;
    G.ID = std::move(ID);
    G.Type = Type;
    G.FireCooldown = Cooldown;
    G.DamageMF = DamageMF;
    G.Shots = std::move(Shots);
    return G;
}

inline Orb::FGun OneShot(std::string Bullet, float Cooldown = 1, float DamageMF = 1) {
    return Gun("GUN_" + Bullet, Orb::FGun::EType::RANGE, Cooldown,
               {Orb::FShotData{.BulletUID = std::move(Bullet)}}, DamageMF);
}

// Plain pointers into objects that the arena's engine created. The struct owns none of them, so it
// must not be used after its CombatArena is gone.
struct Fighter {
    engine::GameObject* Root = nullptr;
    Orb::CombatPawn* Pawn = nullptr;
    Orb::Health* HP = nullptr;
    Orb::CombatMovement2D* Move = nullptr;
    Orb::CombatFirePower* Power = nullptr;

    Orb::CombatGun* GunAt(int I) const { return Power->GetGunByIndex(I).Get(); }
    void Aim(const Fighter& Target) const {
        Move->TrackMe = engine::MakeRef(Target.Root);
        Move->TrackEndTime = -1;
    }
    engine::Vec2 Pos() const { return Root->transform().Position().XY(); }
};

class CombatArena {
public:
    static constexpr float kFrame = 1.f / 60.f;

    // Config is static, so it can supply the engine's settings before the arena's own members
    // exist. The frame systems are added before the first object is created.
    explicit CombatArena(uint64_t Seed = 7) : Eng(Config(Seed)) {
        engine::AddFrameSystems(Eng);
        engine::GameObject* CamObject = Eng.CreateObject("Camera");
        CamObject->tag = engine::Camera::kMainTag;
        CamObject->AddComponent<engine::Camera>();

        Registry = Eng.CreateObject("Configs")->AddComponent<Orb::Configs>();
        auto Catalogue = std::make_shared<Orb::ProjectilesSO>();
        // Damage is negative here, a change to health rather than an amount to subtract. Grenade
        // names "Explosion", which must equal the tag in Looks.Spawned below. MeleeHit has speed 0
        // and ends by its lifetime: 0.2 s is 12 frames of kFrame.
        Catalogue->AllProjectiles = {
            Projectile("Bullet", -8, 20, 10),
            Projectile("Fast", -5, 900, 40),
            Projectile("Slow", -5, 10, 5),
            Projectile("Pellet", -5, 18, 7),
            Projectile("Grenade", -20, 10, 6, 0, "Explosion"),
            Projectile("MeleeHit", -10, 0, 3, 0.2f),
        };
        Registry->AllProjectiles = Catalogue;

        Orb::WeaponObjectsSO Looks;
        Looks.PoolSize = 4;
        Looks.Projectiles = {
            Orb::FProjectileObject{.UID = "Grenade", .bSecondaryDamage = true},
            Orb::FProjectileObject{.UID = "MeleeHit", .Radius = 0.6f, .bDestroyAfterImpact = false}};
        Looks.Spawned = {Orb::FSpawnedObject{.Tag = "Explosion", .Radius = 1.5f}};
        Looks.Flashes = {Orb::FFlashObject{.Tag = "BP_VFX_Hurt"}, Orb::FFlashObject{.Tag = "BP_VFX_Heal"}};
        Pool = Eng.CreateObject("ObjectPool")
                   ->AddComponent<Lumo::TheObjectPool>(Orb::WeaponPoolObjects::Pools(*Catalogue, Looks));
    }

    engine::Engine Eng;
    Orb::Configs* Registry = nullptr;
    Lumo::TheObjectPool* Pool = nullptr;

    // Makes the pawn with a child object that carries the hit circle, so the circle moves with the
    // pawn. TeamID equals UID, which puts fighters with different UIDs on different teams.
    Fighter AddFighter(int UID, engine::Vec2 At, int MaxHP = 100, const std::vector<Orb::FGun>& Guns = {}) {
        Fighter F;
        F.Root = Eng.CreateObject("Pawn" + std::to_string(UID));
        F.Root->layer = Layer("Movable");
        F.Root->transform().SetPosition({At.x, At.y, 0});
        F.Pawn = F.Root->AddComponent<Orb::CombatPawn>();
        F.Move = F.Root->AddComponent<Orb::CombatMovement2D>();
        F.Power = F.Root->AddComponent<Orb::CombatFirePower>();
        engine::GameObject* HitObject = Eng.CreateObject("HP", F.Root);
        HitObject->layer = Layer("Health");
        auto* Circle = HitObject->AddComponent<engine::CircleCollider2D>();
        Circle->SetRadius(0.5f);
        Circle->SetIsTrigger(true);
        F.HP = HitObject->AddComponent<Orb::Health>();

        F.Pawn->FCPlayer->UID = UID;
        F.Pawn->FCPlayer->TeamID = UID;
        // The parts refer to each other by these references, so they are joined before Revive and
        // BeginPlay run. MaxHP is likewise set before Revive.
        F.Pawn->Health = engine::MakeRef(F.HP);
        F.Pawn->MoveComp = engine::MakeRef(F.Move);
        F.Pawn->FirePower = engine::MakeRef(F.Power);
        F.HP->Owner = engine::MakeRef(F.Pawn);
        F.HP->MaxHP = MaxHP;
        F.HP->Revive();
        F.Power->BeginPlay(engine::MakeRef(F.Pawn), Guns, {});
        return F;
    }

    engine::GameObject* AddWall(engine::Vec2 Center, engine::Vec2 Size) {
        engine::GameObject* Wall = Eng.CreateObject("Wall");
        Wall->layer = Layer("Obstacle");
        Wall->transform().SetPosition({Center.x, Center.y, 0});
        Wall->AddComponent<engine::BoxCollider2D>()->SetSize(Size);
        return Wall;
    }

    int Layer(const char* Name) { return engine::Physics2D::Of(Eng).layers().NameToLayer(Name); }

    void Step(int Frames = 1) {
        for (int I = 0; I < Frames; ++I) {
            Eng.Tick(kFrame);
        }
    }
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient of 5.9999 still gives 6
    // steps. A time under half a frame gives none.
    void StepSeconds(float Seconds) { Step(static_cast<int>(Seconds / kFrame + 0.5f)); }

    // Objects of a pool now handed out.
    std::vector<engine::GameObject*> InUse(const std::string& Tag) const {
        std::vector<engine::GameObject*> Out;
        const auto It = Pool->PoolDict.find(Tag);
        // A tag without a pool gives an empty list, the same answer as a pool with nothing handed
        // out.
        if (It == Pool->PoolDict.end()) {
            return Out;
        }
        for (const auto& P : It->second->ObjectsInUse) {
            // References that no longer point to an object are left out, so the result holds no
            // null pointers.
            if (P) {
                Out.push_back(&P->gameObject());
            }
        }
        return Out;
    }

private:
    static engine::EngineConfig Config(uint64_t Seed) {
        engine::EngineConfig C;
        C.seed = Seed;
        return C;
    }
};

} // namespace combattest
