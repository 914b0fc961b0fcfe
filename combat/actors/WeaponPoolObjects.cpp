/*
 * Turns the weapon content into pool descriptions. Each template function wraps a lambda that
 * assembles one object (root, pool component, collider and damage where it hurts, picture child),
 * and Pools pairs these templates with a size and a growing policy. ContentPools feeds Pools from
 * the loaded assets, and AddPools hands the result to a scene's pool. Check stands apart from this
 * path: it only compares the looks with the projectile catalogue and returns text, changing
 * nothing.
 */
#include "combat/actors/WeaponPoolObjects.h"

#include "combat/actors/CombatProjectile.h"
#include "combat/actors/Damage.h"
#include "combat/actors/DamageVisual.h"
#include "core/CinemachineShake.h"
#include "core/ConfigAssets.h"
#include "core/Configs.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"

#include <algorithm>

namespace Orb {

// Searches in list order, so the first of two entries with the same UID wins. The result is a copy
// and does not depend on this asset staying loaded.
FProjectileObject WeaponObjectsSO::ProjectileLook(const std::string& UID) const {
    const auto It = std::find_if(Projectiles.begin(), Projectiles.end(),
                                 [&](const FProjectileObject& P) { return P.UID == UID; });
    if (It != Projectiles.end()) {
        return *It;
    }
    // The UID must be filled in even for a default look, because ProjectileTemplate takes the
    // template's name, the object's name and the picture path from it.
    FProjectileObject Default;
    Default.UID = UID;
    return Default;
}

namespace WeaponPoolObjects {

namespace {
// A trigger circle on a zero-gravity dynamic body that the game moves itself.
engine::CircleCollider2D* AddTrigger(engine::GameObject& GO, float Radius) {
    auto* Body = GO.AddComponent<engine::Rigidbody2D>();
    Body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Keeps physics from turning the body, since the object's up axis is its flight direction.
    Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    auto* Circle = GO.AddComponent<engine::CircleCollider2D>();
    Circle->SetRadius(Radius);
    Circle->SetIsTrigger(true);
    return Circle;
}

// The picture on a child turned a quarter: the art faces +x, the object flies along its up axis.
engine::GameObject* AddPicture(engine::Engine& E, engine::GameObject& GO, const std::string& Sprite,
                               float Size, bool bTurn) {
    // The picture sits on a child so that its turn and offset leave the root's axes alone. Turning
    // by 90 degrees about z takes the art's +x onto the root's +y; effects without a flight
    // direction pass bTurn as false.
    engine::GameObject* Picture = E.CreateObject("Picture", &GO);
    if (bTurn) {
        Picture->transform().SetLocalEulerAngles({0, 0, 90});
    }
    auto* Renderer = Picture->AddComponent<engine::SpriteRenderer>();
    Renderer->sprite = Sprite;
    Renderer->size = {Size, Size};
    Renderer->sortingLayer = engine::SortingLayer::Effects;
    return Picture;
}

int ProjectileLayer(engine::Engine& E) {
    const int Layer = engine::Physics2D::Of(E).layers().NameToLayer("Projectile");
    // A negative index means the layer name is not defined; layer 0 then keeps the object on a
    // valid layer.
    return Layer >= 0 ? Layer : 0;
}
} // namespace

engine::ObjectTemplate ProjectileTemplate(const FProjectileObject& Look) {
    // Look is captured by value because the lambda can run long after this call. Pools passes a
    // temporary here, so a captured reference would dangle.
    return engine::ObjectTemplate(Look.UID, [Look](engine::Engine& E, engine::GameObject* Parent) {
        engine::GameObject* GO = E.CreateObject(Look.UID, Parent);
        GO->layer = ProjectileLayer(E);
        GO->AddComponent<Lumo::PoolObject>();
        engine::CircleCollider2D* Circle = AddTrigger(*GO, Look.Radius);
        // The collider moves along local +y by the same Forward as the picture below, so the hit
        // area and the art stay together. With Forward 1 and Radius 0.15 the circle spans 0.85 to
        // 1.15 ahead of the root.
        Circle->SetOffset({0, Look.Forward});
        auto* Dmg = GO->AddComponent<Damage>();
        Dmg->MyCollider = engine::MakeRef<engine::Collider2D>(Circle);
        Dmg->bDestroyAfterImpact = Look.bDestroyAfterImpact;
        Dmg->bApplyImpulse = Look.bApplyImpulse;
        auto* Projectile = GO->AddComponent<CombatProjectile>();
        Projectile->UID = Look.UID;
        Projectile->MyCollider = engine::MakeRef<engine::Collider2D>(Circle);
        // Damage and CombatProjectile share the one circle, and the projectile also reaches its
        // Damage through DComp, so both components must exist before this wiring.
        Projectile->DComp = engine::MakeRef(Dmg);
        Projectile->bSecondaryDamage = Look.bSecondaryDamage;
        AddPicture(E, *GO, "art/projectiles/" + Look.UID + ".svg", Look.Size, true)
            ->transform()
            .SetLocalPosition({0, Look.Forward, 0});
        return GO;
    });
}

engine::ObjectTemplate SpawnedTemplate(const FSpawnedObject& Look) {
    return engine::ObjectTemplate(Look.Tag, [Look](engine::Engine& E, engine::GameObject* Parent) {
        engine::GameObject* GO = E.CreateObject(Look.Tag, Parent);
        GO->layer = ProjectileLayer(E);
        // Two separate times apply: with the defaults the object hurts for the first 0.1 seconds
        // (DamageLifetime) but stays visible until 0.4 (Lifetime).
        GO->AddComponent<Lumo::PoolObject>()->Lifetime = Look.Lifetime;
        engine::CircleCollider2D* Circle = AddTrigger(*GO, Look.Radius);
        auto* Dmg = GO->AddComponent<Damage>();
        Dmg->MyCollider = engine::MakeRef<engine::Collider2D>(Circle);
        Dmg->Lifetime = Look.DamageLifetime;
        Dmg->bApplyImpulse = Look.bApplyImpulse;
        // ShakeTime alone decides whether there is a shake source; a ShakeAmp with a zero
        // ShakeTime adds nothing.
        if (Look.ShakeTime > 0) {
            auto* Shake = GO->AddComponent<Lumo::CinemachineShakeSource>();
            Shake->Amp = Look.ShakeAmp;
            Shake->Time = Look.ShakeTime;
        }
        // An empty Sprite falls back to a path made from the tag, so "Explosion" shows
        // art/fx/Explosion.svg.
        AddPicture(E, *GO, Look.Sprite.empty() ? "art/fx/" + Look.Tag + ".svg" : Look.Sprite, Look.Size,
                   false);
        return GO;
    });
}

// Purely visual: no body, collider or Damage is added. Sprite is used as given, with no fallback
// to the tag.
engine::ObjectTemplate FlashTemplate(const FFlashObject& Look) {
    return engine::ObjectTemplate(Look.Tag, [Look](engine::Engine& E, engine::GameObject* Parent) {
        engine::GameObject* GO = E.CreateObject(Look.Tag, Parent);
        GO->AddComponent<Lumo::PoolObject>()->Lifetime = Look.Lifetime;
        AddPicture(E, *GO, Look.Sprite, Look.Size, false);
        return GO;
    });
}

engine::ObjectTemplate DamageNumberTemplate() {
    return engine::ObjectTemplate(DamageNumberTag, [](engine::Engine& E, engine::GameObject* Parent) {
        engine::GameObject* GO = E.CreateObject(DamageNumberTag, Parent);
        // The number's offsets and font are in hundredths of a world unit.
        GO->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        // Added before the pool component, whose lifetime is read from this component's
        // IncDuration.
        auto* Visual = GO->AddComponent<DamageVisual>();
        // Long enough for the slower (heal) animation.
        GO->AddComponent<Lumo::PoolObject>()->Lifetime = Visual->IncDuration;
        // The label sits on a child that TweenTransform points to, which leaves the root's
        // position and 0.01 scale out of the animation.
        engine::GameObject* Tweened = E.CreateObject("Number", GO);
        Visual->TweenTransform = engine::MakeRef(Tweened);
        auto* Label = Tweened->AddComponent<engine::TextRenderer>();
        // At the root's scale of 0.01 this is 0.48 world units.
        Label->fontSize = 48;
        Label->bold = true;
        Label->sortingLayer = engine::SortingLayer::Overhead;
        Label->sortingOrder = 30;
        Visual->Label = engine::MakeRef(Label);
        return GO;
    });
}

std::vector<Lumo::Pool> Pools(const ProjectilesSO& Projectiles, const WeaponObjectsSO& Looks) {
    // The JSON field accepts a PoolSize of 0; it is raised to 1 here so that no pool is described
    // as empty.
    const int Size = std::max(1, Looks.PoolSize);
    std::vector<Lumo::Pool> Result;
    // The catalogue drives this loop, not the looks: a projectile without a look still gets a
    // pool, while a look whose UID is not in the catalogue gets none.
    for (const FProjectile& P : Projectiles.AllProjectiles) {
        if (!P.UID.empty()) {
            Result.push_back(
                {P.UID, {ProjectileTemplate(Looks.ProjectileLook(P.UID))}, Size, Lumo::ResizePolicy::GROW});
        }
    }
    for (const FSpawnedObject& S : Looks.Spawned) {
        Result.push_back({S.Tag, {SpawnedTemplate(S)}, Size, Lumo::ResizePolicy::GROW});
    }
    for (const FFlashObject& F : Looks.Flashes) {
        Result.push_back({F.Tag, {FlashTemplate(F)}, Size, Lumo::ResizePolicy::GROW});
    }
    // Added whatever the content holds, so even an empty catalogue with empty looks yields this
    // one pool.
    Result.push_back({DamageNumberTag, {DamageNumberTemplate()}, Size, Lumo::ResizePolicy::GROW});
    return Result;
}

std::vector<Lumo::Pool> ContentPools() {
    auto Looks = ConfigAssets::Get<WeaponObjectsSO>("WeaponObjects");
    // The registry's catalogue when there is one, else the shipped file.
    std::shared_ptr<const ProjectilesSO> Projectiles;
    // Exist() is asked first so that I() is used only when there is a registry.
    if (Configs::Exist() && Configs::I()->AllProjectiles) {
        Projectiles = Configs::I()->AllProjectiles;
    } else {
        Projectiles = ConfigAssets::Get<ProjectilesSO>("AllProjectiles");
    }
    // An asset that could not be had is replaced by an empty one. If both are missing, the result
    // is just the damage number pool with the default size of 16. The temporaries may die after
    // this line because the templates hold their own copies.
    return Pools(Projectiles ? *Projectiles : ProjectilesSO{}, Looks ? *Looks : WeaponObjectsSO{});
}

void AddPools(Lumo::TheObjectPool& Pool) {
    for (const Lumo::Pool& Description : ContentPools()) {
        // Pools gives each description exactly one prefab, so front() exists and nothing is left
        // out.
        Pool.Add(Description.Prefabs.front(), Description.Size, Description.Resize);
    }
}

std::vector<std::string> Check(const WeaponObjectsSO& Looks, const ProjectilesSO& Projectiles) {
    std::vector<std::string> Problems;
    const std::string Asset = "WeaponObjects: ";
    for (const FProjectileObject& P : Looks.Projectiles) {
        if (!Projectiles.GetProjectile(P.UID)) {
            Problems.push_back(Asset + "projectile '" + P.UID + "' is not in AllProjectiles");
        }
        // Written as !(x > 0) so that NaN is reported along with zero and negative values.
        if (!(P.Radius > 0) || !(P.Size > 0)) {
            Problems.push_back(Asset + "projectile '" + P.UID + "' needs a positive Radius and Size");
        }
    }
    for (const FSpawnedObject& S : Looks.Spawned) {
        if (S.Tag.empty() || !(S.Radius > 0) || !(S.Size > 0)) {
            Problems.push_back(Asset + "spawned object '" + S.Tag +
                               "' needs a Tag, a positive Radius and Size");
        }
    }
    // The check in the other direction: each tag a projectile spawns at its end must match a
    // Spawned entry exactly, including case. An empty SpawnOnDestroy means nothing is spawned.
    for (const FProjectile& P : Projectiles.AllProjectiles) {
        if (P.SpawnOnDestroy.empty()) {
            continue;
        }
        const bool bKnown = std::any_of(Looks.Spawned.begin(), Looks.Spawned.end(),
                                        [&](const FSpawnedObject& S) { return S.Tag == P.SpawnOnDestroy; });
        if (!bKnown) {
            Problems.push_back(Asset + "'" + P.SpawnOnDestroy + "' spawned by projectile '" + P.UID +
                               "' has no entry in Spawned");
        }
    }
    return Problems;
}

} // namespace WeaponPoolObjects

} // namespace Orb
