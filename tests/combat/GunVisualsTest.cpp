/*
 * Checks that gun visuals follow their gun and that the shipped weapon content is consistent. The
 * first two tests build scene objects by hand, wire them into a visual component and attach it to
 * a fighter of a CombatArena, then fire slot 0 and step time to see the effect. The last test
 * needs no fighter: it runs the WeaponPoolObjects checks on the loaded assets and then on a copy
 * broken on purpose.
 */
#include "combat/actors/GunAimingVisual.h"
#include "combat/actors/GunVisual.h"
#include "core/ConfigAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/combat/CombatArena.h"

#include <gtest/gtest.h>

namespace {

using combattest::CombatArena;
using combattest::Fighter;
using combattest::OneShot;

TEST(GunVisualsTest, AGunVisualLendsItsMuzzleAndFlashesOnEveryLaunch) {
    CombatArena A;
    engine::GameObject* Holder = A.Eng.CreateObject("GunVisual");
    auto* Visual = Holder->AddComponent<Orb::GunVisual>();
    engine::GameObject* Muzzle = A.Eng.CreateObject("Muzzle", Holder);
    // Set apart from the fighter at the origin, so the height at which a shot starts tells which
    // point it was launched from.
    Muzzle->transform().SetPosition({0, 2, 0});
    engine::GameObject* Flash = A.Eng.CreateObject("Flash", Holder);
    Flash->SetActive(false);
    engine::GameObject* Idle = A.Eng.CreateObject("Idle", Holder);
    Visual->Muzzle = engine::MakeRef(Muzzle);
    Visual->MuzzleVFX = engine::MakeRef(Flash);
    Visual->IdleVFX = engine::MakeRef(Idle);

    Fighter F = A.AddFighter(1, {0, 0});
    F.Power->BeginPlay(engine::MakeRef(F.Pawn), {OneShot("Slow")}, {engine::MakeRef(Visual)});
    Orb::CombatGun* Gun = F.GunAt(0);
    ASSERT_NE(Gun, nullptr);
    EXPECT_EQ(Gun->MuzzlePoint.Get(), Muzzle);
    A.Step();
    // The gun has taken the visual over, and one frame later the reference to the idle effect is
    // empty.
    EXPECT_FALSE(Visual->IdleVFX);

    F.Power->Fire(0);
    EXPECT_TRUE(Flash->ActiveSelf());
    const std::vector<engine::GameObject*> Shots = A.InUse("Slow");
    ASSERT_EQ(Shots.size(), 1u);
    EXPECT_NEAR(Shots[0]->transform().Position().y, 2, 1e-4); // started at the lent muzzle

    // After EndPlay the gun must not keep pointing at the visual's muzzle, so it falls back to its
    // own object.
    Visual->EndPlay();
    EXPECT_EQ(Gun->MuzzlePoint.Get(), &Gun->gameObject());
    // The flash is still on from the first launch and has to be switched off by hand for a second
    // activation to show. The wait puts time between the shots, since a refused shot would leave
    // the flash off as well.
    Flash->SetActive(false);
    A.StepSeconds(1.1f);
    F.Power->Fire(0);
    EXPECT_FALSE(Flash->ActiveSelf()); // no longer listening
}

TEST(GunVisualsTest, AimingLinesShowRangeAndFillWhileReloading) {
    CombatArena A;
    engine::GameObject* Lines = A.Eng.CreateObject("Aiming");
    auto* Aiming = Lines->AddComponent<Orb::GunAimingVisual>();
    const auto Sprite = [&](const char* Name, engine::GameObject* Parent) {
        return A.Eng.CreateObject(Name, Parent)->AddComponent<engine::SpriteRenderer>();
    };
    engine::GameObject* Parent = A.Eng.CreateObject("Lines", Lines);
    engine::SpriteRenderer* Left = Sprite("L", Parent);
    engine::SpriteRenderer* Top = Sprite("T", Parent);
    engine::SpriteRenderer* Right = Sprite("R", Parent);
    engine::SpriteRenderer* TopReload = Sprite("TR", &Top->gameObject());
    Aiming->GunRangeLeft = engine::MakeRef(Left);
    Aiming->GunRangeTop = engine::MakeRef(Top);
    Aiming->GunRangeRight = engine::MakeRef(Right);
    Aiming->ReloadingTop = engine::MakeRef(TopReload);
    Aiming->AimingLineParent = engine::MakeRef(Parent);
    const engine::Color Reloading{1, 0, 0, 1}, Ready{0, 1, 0, 1};
    Aiming->Colors = {Reloading, Ready};

    Fighter F = A.AddFighter(0, {0, 0}, 100, {OneShot("Slow", 2)});
    Fighter Enemy = A.AddFighter(1, {0, 4});
    Aiming->BeginPlay(engine::MakeRef(F.Power), engine::MakeRef(F.Move));
    EXPECT_FALSE(Left->gameObject().ActiveSelf());
    EXPECT_FALSE(Right->gameObject().ActiveSelf());
    EXPECT_TRUE(Top->gameObject().ActiveSelf());
    // The line is 5 long and positioned by its centre, so an offset of 5 / 2 = 2.5 makes it start
    // at the fighter.
    EXPECT_FLOAT_EQ(Top->size.y, 5);
    EXPECT_FLOAT_EQ(Top->transform().LocalPosition().y, 2.5f);

    A.Step(2);
    EXPECT_FALSE(Parent->ActiveSelf()); // nothing tracked
    F.Aim(Enemy);
    F.Power->Fire(0);
    A.StepSeconds(1);
    EXPECT_TRUE(Parent->ActiveSelf());
    // One second into the 2 s reload the bar has half the length, 5 / 2 = 2.5. Its centre sits at
    // (2.5 - 5) / 2 = -1.25 relative to the range line, so its lower end is at -2.5, exactly where
    // that line begins, and the bar grows upward from there.
    EXPECT_NEAR(TopReload->size.y, 2.5f, 0.05f);
    EXPECT_NEAR(TopReload->transform().LocalPosition().y, -1.25f, 0.05f);
    EXPECT_EQ(TopReload->color, Reloading);
    // In total 2.1 s have passed, just over the reload time, so the bar covers the whole line and
    // takes the second colour.
    A.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(TopReload->size.y, 5);
    EXPECT_EQ(TopReload->transform().LocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(TopReload->color, Ready);

    // The lines take the inverse of the given scale: 1 / 2 = 0.5 on each axis.
    Aiming->UpdateScale(2);
    EXPECT_EQ(Lines->transform().LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
}

} // namespace

namespace {

TEST(WeaponContentTest, ShippedWeaponObjectsFitTheProjectiles) {
    engine::Engine Eng;
    const auto Looks = Orb::ConfigAssets::Get<Orb::WeaponObjectsSO>("WeaponObjects");
    const auto Projectiles = Orb::ConfigAssets::Get<Orb::ProjectilesSO>("AllProjectiles");
    ASSERT_TRUE(Looks && Projectiles);
    EXPECT_EQ(Orb::WeaponPoolObjects::Check(*Looks, *Projectiles), std::vector<std::string>{});
    // Every projectile, the blast, both flashes and the numbers have a pool.
    EXPECT_EQ(Orb::WeaponPoolObjects::Pools(*Projectiles, *Looks).size(),
              Projectiles->AllProjectiles.size() + Looks->Spawned.size() + Looks->Flashes.size() + 1);

    // Works on a copy, so the loaded asset stays as it was. Emptying Spawned leaves the Grenade's
    // Explosion without an entry, while the single Ghost entry breaks two rules and yields two
    // messages. The vectors are compared whole, so the order of the messages counts too.
    Orb::WeaponObjectsSO Broken = *Looks;
    Broken.Spawned.clear();
    Broken.Projectiles.push_back(Orb::FProjectileObject{.UID = "Ghost", .Radius = 0});
    const std::vector<std::string> Problems = Orb::WeaponPoolObjects::Check(Broken, *Projectiles);
    EXPECT_EQ(Problems,
              (std::vector<std::string>{
                  "WeaponObjects: projectile 'Ghost' is not in AllProjectiles",
                  "WeaponObjects: projectile 'Ghost' needs a positive Radius and Size",
                  "WeaponObjects: 'Explosion' spawned by projectile 'Grenade' has no entry in Spawned"}));
}

} // namespace
