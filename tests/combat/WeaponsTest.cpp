/*
 * Tests of guns and the projectiles they launch, run in a simulated combat arena. A test adds
 * fighters with guns, aims one at another, steps a frame so the new gun becomes ready, fires by
 * gun index, then steps on and reads hit points, projectile positions and the pools' in-use lists.
 * Stepped time drives reloads, burst delays, flight and lifetimes, so the lengths of the waits are
 * part of what is checked. Launches records shots from the gun's fire event, and has to be created
 * before the call to Fire that it observes.
 */
#include "combat/actors/CombatProjectile.h"
#include "combat/actors/Damage.h"
#include "engine/core/Log.h"
#include "tests/combat/CombatArena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

using combattest::CombatArena;
using combattest::Fighter;
using combattest::OneShot;
using engine::LogLevel;
using Orb::FGun;
using Orb::FShotData;

// Every launch of a gun: the projectile's flight direction (x, y) as it leaves.
struct Launches {
    // Dirs and Projectiles grow together, so the same index in both means the same shot, in launch
    // order.
    std::vector<engine::Vec2> Dirs;
    std::vector<Orb::CombatProjectile*> Projectiles;
    engine::Connection C;
    // On each fire event the handler scans the in-use objects under Tag and keeps those not yet in
    // Projectiles. The pointer is the identity, so a pooled object launched a second time is not
    // recorded again. The handler holds this, so a Launches must stay where it was built while the
    // gun can still fire. C is the last member, so both lists exist before the handler is
    // connected.
    Launches(CombatArena& A, Orb::CombatGun& G, const std::string& Tag)
        : C(G.EventOnFire.Add([this, &A, Tag](int) {
              for (engine::GameObject* GO : A.InUse(Tag)) {
                  auto* P = GO->GetComponent<Orb::CombatProjectile>();
                  if (std::find(Projectiles.begin(), Projectiles.end(), P) == Projectiles.end()) {
                      Projectiles.push_back(P);
                      Dirs.push_back(P->FlyDirection.XY());
                  }
              }
          })) {}
};

// Degrees counter-clockwise from +x, between -180 and 180: {0, 1} gives 90. A zero vector gives 0,
// the same as a shot straight along +x.
float AngleOf(engine::Vec2 V) {
    return std::atan2(V.y, V.x) * 180.f / std::numbers::pi_v<float>;
}

class WeaponsTest : public testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so each starts with a newly built
    // arena.
    CombatArena A;
};

TEST_F(WeaponsTest, ReloadFollowsTheCooldownAndTheCurrentReloadSpeed) {
    Fighter F = A.AddFighter(1, {0, 0}, 100, {OneShot("Bullet", 2)});
    Orb::CombatGun* G = F.GunAt(0);
    EXPECT_FALSE(G->CanFire);
    A.Step(); // a new gun is ready after its first frame
    EXPECT_TRUE(G->CanFire);
    EXPECT_TRUE(F.Power->CanFire);

    // The coefficient multiplies the gun's cooldown: 2 s x 0.5 = 1 s. The waits below are timed on
    // that second: 0.5 s is half way, 0.95 s is still short of it and 1.05 s is past it.
    F.Power->ReloadSpeedCoef = 0.5f;
    F.Power->Fire(0);
    EXPECT_FALSE(G->CanFire);
    EXPECT_FLOAT_EQ(G->CurrentFireCooldown, 1.f);
    A.StepSeconds(0.5f);
    EXPECT_NEAR(G->ReloadingPercent, 0.5f, 1e-4f);
    A.StepSeconds(0.45f);
    EXPECT_FALSE(G->CanFire);
    A.StepSeconds(0.1f);
    EXPECT_TRUE(G->CanFire);

    // Instant reloading: a reloading gun is ready on the next frame.
    F.Power->Fire(0);
    A.Step();
    EXPECT_FALSE(G->CanFire);
    // The gun is part way through its reload here, as the check above shows; a negative cooldown
    // makes it ready without waiting out the rest.
    G->CurrentFireCooldown = -1;
    A.Step();
    EXPECT_TRUE(G->CanFire);
}

TEST_F(WeaponsTest, FirePowerReportsRangesLeadersAndReadyGuns) {
    Fighter F = A.AddFighter(0, {0, 0}, 100, {OneShot("Bullet", 1), OneShot("Slow", 3)});
    EXPECT_EQ(F.GunAt(0)->Range, 10.f);
    EXPECT_EQ(F.GunAt(1)->Range, 5.f);
    EXPECT_EQ(F.GunAt(2), nullptr);
    A.Step();
    // The first argument is a distance and the guns returned reach at least that far: 10 covers 6
    // but 5 does not. With true, only guns ready to fire count. When no gun qualifies the result
    // is nullopt, not an empty list.
    EXPECT_EQ(F.Power->InRangeGuns(6, true), (std::vector<int>{0}));
    EXPECT_EQ(F.Power->InRangeGuns(4, true), (std::vector<int>{0, 1}));
    EXPECT_EQ(F.Power->InRangeGuns(11, false), std::nullopt);

    // Both reloads start together, so the shorter one leads: after 0.5 s gun 0 is half way through
    // its 1 s, gun 1 a sixth of the way through its 3 s.
    F.Power->Fire(0);
    F.Power->Fire(1);
    A.StepSeconds(0.5f);
    // Gun 0 is furthest into its reload; its range leads.
    EXPECT_EQ(F.Power->GetReloadingGunLeader(), 0);
    EXPECT_FLOAT_EQ(F.Power->PriorityRange, 10.f);
    // Both guns reach a distance of 1 but both are reloading, so the answer depends on the flag
    // alone.
    EXPECT_EQ(F.Power->InRangeGuns(1, true), std::nullopt);
    EXPECT_EQ(F.Power->InRangeGuns(1, false), (std::vector<int>{0, 1}));

    engine::LogCapture Log;
    // The factor multiplies each gun's range: 10 becomes 15 and 5 becomes 7.5.
    F.Power->UpdateGunsRange(1.5f);
    F.Power->UpdateGunsRange(0); // ignored
    EXPECT_FLOAT_EQ(F.GunAt(0)->Range, 15.f);
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "NEW RANGE: 15"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "NEW RANGE: 7.5"));

    Fighter Bot = A.AddFighter(1, {5, 5}, 100, {OneShot("Bullet")});
    // Without this the lines captured from the first fighter would still be there and the check
    // for no message would fail.
    Log.Clear();
    Bot.Power->UpdateGunsRange(2);
    EXPECT_FALSE(Log.Contains(LogLevel::Warning, "NEW RANGE"));
    // With no guns there is nothing to lead, and both the range and the leader's index read -1.
    Fighter Unarmed = A.AddFighter(2, {9, 9});
    A.Step();
    EXPECT_FLOAT_EQ(Unarmed.Power->PriorityRange, -1.f);
    EXPECT_EQ(Unarmed.Power->GetReloadingGunLeader(), -1);
}

TEST_F(WeaponsTest, HitDamageScalesWithTheGunAndTheFirePowerAndRoundsToEven) {
    // Want is -5 x GunMF x PowerMF, with ties going to the even number: -7.5 gives -8, but -2.5
    // gives -2 and -12.5 gives -12, where rounding away from zero would give -3 and -13. Products
    // beyond the range of int stop at its limits, which the two 1e30 cases check.
    struct Case {
        float GunMF, PowerMF;
        int Want;
    };
    // 2 x 1.15 x -5 is the tie -11.5 in float (the authored precision) and goes to -12; taken in
    // double it is -11.4999998 and would give -11.
    const std::vector<Case> Cases = {{1.5f, 1, -8},
                                     {1, 1, -5},
                                     {0.5f, 1, -2},
                                     {1, 2.5f, -12},
                                     {1, 0, 0},
                                     {2, 1.15f, -12},
                                     {1, 1e30f, -2147483647 - 1},
                                     {1, -1e30f, 2147483647}};
    for (const Case& C : Cases) {
        Fighter F = A.AddFighter(1, {0, 0}, 100, {OneShot("Slow", 1, C.GunMF)});
        F.Power->UpdateDamageMF(C.PowerMF);
        A.Step();
        // A new recorder takes every "Slow" in use as new, so the size check of 1 also requires
        // that no shot from an earlier case is still out.
        Launches L(A, *F.GunAt(0), "Slow");
        F.Power->Fire(0);
        ASSERT_EQ(L.Projectiles.size(), 1u);
        EXPECT_EQ(L.Projectiles[0]->DComp->Amount, C.Want) << C.GunMF << " x " << C.PowerMF;
        F.Root->SetActive(false);
    }
}

TEST_F(WeaponsTest, AFanOfShotsIsFixedAndRandomScatterFollowsTheSeed) {
    // The second value of a shot is its angle in degrees from the aim, the third turns random
    // scatter on and the fourth is the wait after the shot. The target is straight up, at 90
    // degrees, so the fan leaves at 75, 90 and 105. With no waits, all three are launched inside
    // the call to Fire.
    const FGun Fan = combattest::Gun("FAN", FGun::EType::RANGE, 1,
                                     {FShotData{"Pellet", -15, false, 0}, FShotData{"Pellet", 0, false, 0},
                                      FShotData{"Pellet", 15, false, 0}});
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {Fan});
    Fighter Target = A.AddFighter(2, {0, 6});
    Shooter.Aim(Target);
    A.Step();
    Launches L(A, *Shooter.GunAt(0), "Pellet");
    Shooter.Power->Fire(0);
    ASSERT_EQ(L.Dirs.size(), 3u);
    EXPECT_NEAR(AngleOf(L.Dirs[0]), 75, 1e-3);
    EXPECT_NEAR(AngleOf(L.Dirs[1]), 90, 1e-3);
    EXPECT_NEAR(AngleOf(L.Dirs[2]), 105, 1e-3);

    // Builds a whole arena from the seed, fires one burst at a target along +x and returns the
    // angles, which are then the scatter itself.
    const auto RandomBurst = [](uint64_t Seed) {
        CombatArena B(Seed);
        const FGun Burst =
            combattest::Gun("BURST", FGun::EType::RANGE, 1,
                            {FShotData{"Pellet", 10, true, 0.1f}, FShotData{"Pellet", 10, true, 0.1f},
                             FShotData{"Pellet", -10, true, 0}});
        Fighter S = B.AddFighter(1, {0, 0}, 100, {Burst});
        Fighter T = B.AddFighter(2, {6, 0});
        S.Aim(T);
        B.Step();
        Launches Shots(B, *S.GunAt(0), "Pellet");
        int Ends = 0;
        engine::Connection C = S.GunAt(0)->EventOnEndFire.Add([&](int) { ++Ends; });
        S.Power->Fire(0);
        EXPECT_EQ(Shots.Dirs.size(), 1u); // the burst waits between shots
        // The shots leave at about 0, 0.1 and 0.2 s, so 0.25 s covers the whole burst and its
        // single end event.
        B.StepSeconds(0.25f);
        EXPECT_EQ(Ends, 1);
        std::vector<float> Angles;
        for (engine::Vec2 D : Shots.Dirs) {
            Angles.push_back(AngleOf(D));
        }
        return Angles;
    };
    const std::vector<float> First = RandomBurst(11);
    ASSERT_EQ(First.size(), 3u);
    // Compared exactly, without a tolerance: the same seed must repeat the same floats.
    EXPECT_EQ(First, RandomBurst(11));
    EXPECT_NE(First, RandomBurst(12));
    for (float Angle : First) {
        // With scatter on, the authored angle is a limit to either side, so the shot written as
        // -10 is held to the same bound as those written as 10.
        EXPECT_LE(std::fabs(Angle), 10.f + 1e-3f);
    }
    // Both shots have the same authored angle, so a difference means each made its own random
    // draw.
    EXPECT_NE(First[0], First[1]);
}

TEST_F(WeaponsTest, ABulletHitsTheFighterInItsWayOnce) {
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {OneShot("Bullet")});
    Fighter Target = A.AddFighter(2, {4, 0});
    Shooter.Aim(Target);
    A.Step();
    Shooter.Power->Fire(0);
    A.StepSeconds(0.5f);
    EXPECT_EQ(Target.HP->HP, 92);
    EXPECT_EQ(Shooter.HP->HP, 100); // launched from inside its own hit circle
    EXPECT_TRUE(A.InUse("Bullet").empty());
}

TEST_F(WeaponsTest, FastBulletsNeverPassThroughWallsOrFighters) {
    // 15 units a frame against a wall 0.1 thick and a fighter 1 wide.
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {OneShot("Fast", 0.1f)});
    Fighter Behind = A.AddFighter(2, {20, 0});
    A.AddWall({10, 0}, {0.1f, 4});
    Shooter.Aim(Behind);
    A.Step();
    Launches L(A, *Shooter.GunAt(0), "Fast");
    Shooter.Power->Fire(0);
    ASSERT_EQ(L.Projectiles.size(), 1u);
    // Unhindered, this frame would carry the shot from 0 to 15, beyond the wall, whose near face
    // is at 10 - 0.05 = 9.95. A position close to 9.82 shows that the move was cut short there.
    A.Step();
    // Held where it reached the wall, for the physics step to see it there.
    EXPECT_NEAR(L.Projectiles[0]->transform().Position().x, 9.95f - 0.15f + 0.02f, 0.05f);
    A.Step(2);
    EXPECT_TRUE(A.InUse("Fast").empty());
    EXPECT_EQ(Behind.HP->HP, 100);

    Fighter Open = A.AddFighter(3, {0, 30}, 100, {OneShot("Fast")});
    // Only 7 away, less than one frame's flight, so a check of end positions alone would miss this
    // fighter. Losing exactly 5 means a single hit.
    Fighter Near = A.AddFighter(4, {0, 37});
    Open.Aim(Near);
    A.Step();
    Open.Power->Fire(0);
    A.Step(3);
    EXPECT_EQ(Near.HP->HP, 95);
}

TEST_F(WeaponsTest, AFlyingShotLivesItsRangeAndAHitAreaItsLifetime) {
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {OneShot("Slow")});
    Fighter Far = A.AddFighter(2, {0, 20});
    Shooter.Aim(Far);
    A.Step();
    Launches L(A, *Shooter.GunAt(0), "Slow");
    Shooter.Power->Fire(0);
    ASSERT_EQ(L.Projectiles.size(), 1u);
    // Range over speed: 5 units at 10 units a second. After 0.45 s the shot is therefore at 4.5,
    // and by 0.55 s it has gone back to the pool, far short of the target at 20.
    EXPECT_FLOAT_EQ(L.Projectiles[0]->LifetimeLeft, 0.5f);
    A.StepSeconds(0.45f);
    ASSERT_EQ(A.InUse("Slow").size(), 1u);
    EXPECT_NEAR(L.Projectiles[0]->transform().Position().y, 4.5f, 0.05f);
    // Rotated so its up axis points along the flight (straight up here).
    EXPECT_NEAR(L.Projectiles[0]->transform().WorldRotationZ(), 0, 1e-3);
    A.StepSeconds(0.1f);
    EXPECT_TRUE(A.InUse("Slow").empty());
    EXPECT_EQ(Far.HP->HP, 100);
}

TEST_F(WeaponsTest, MeleeHitsWhatIsAtTheMuzzleAndMovesWithTheShooter) {
    const FGun Melee =
        combattest::Gun("MELEE_GUN", FGun::EType::MELEE, 0.8f, {FShotData{.BulletUID = "MeleeHit"}});
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {Melee});
    Fighter Victim = A.AddFighter(2, {0.8f, 0});
    // Set before firing, because the hit area is expected to carry the shooter's scale.
    Shooter.Root->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Shooter.Aim(Victim);
    A.Step();
    int Starts = 0, Ends = 0;
    engine::Connection S = Shooter.GunAt(0)->EventOnStartFire.Add([&](int) { ++Starts; });
    engine::Connection E = Shooter.GunAt(0)->EventOnEndFire.Add([&](int) { ++Ends; });
    Shooter.Power->Fire(0);
    EXPECT_EQ(Starts, 1);
    EXPECT_EQ(Ends, 1);
    ASSERT_EQ(A.InUse("MeleeHit").size(), 1u);
    engine::GameObject* Area = A.InUse("MeleeHit")[0];
    EXPECT_EQ(Area->transform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
    // Moved while the swing is still live: the area has to follow by the same 0.1.
    Shooter.Root->transform().SetPosition({0, 0.1f, 0});
    A.Step(3);
    EXPECT_NEAR(Area->transform().Position().y, 0.1f, 1e-4);
    EXPECT_EQ(Victim.HP->HP, 90);
    EXPECT_EQ(Shooter.HP->HP, 100);
    A.StepSeconds(0.25f);
    EXPECT_TRUE(A.InUse("MeleeHit").empty());
    EXPECT_EQ(Victim.HP->HP, 90); // one hit per swing
}

TEST_F(WeaponsTest, AGrenadeExplodesWhereItEndsAndTheBlastSparesNoOne) {
    // The damage factor of 1.5 is handed on to the blast, whose amount of -30 is checked below.
    Fighter Shooter = A.AddFighter(1, {0, 0}, 100, {OneShot("Grenade", 1, 1.5f)});
    Fighter Target = A.AddFighter(2, {3, 0});
    A.AddWall({1.5f, 0}, {0.2f, 4});
    Shooter.Aim(Target);
    A.Step();
    Shooter.Power->Fire(0);
    A.Step(12);
    const std::vector<engine::GameObject*> Blasts = A.InUse("Explosion");
    ASSERT_EQ(Blasts.size(), 1u);
    const Orb::Damage* Blast = Blasts[0]->GetComponent<Orb::Damage>();
    EXPECT_EQ(Blast->Amount, -30); // the grenade's hit, dealt by what it spawned
    EXPECT_EQ(Blast->InstigatorID, 1);
    EXPECT_TRUE(Blast->bFriendlyFire);
    EXPECT_NEAR(Blasts[0]->transform().Position().x, 1.4f, 0.2f);
    EXPECT_FLOAT_EQ(Blasts[0]->transform().Position().z, -0.05f);
    A.Step(3);
    // The shooter stands in its own blast and is hurt; the wall kept the grenade from the target.
    EXPECT_EQ(Shooter.HP->HP, 70);
    // The wall stops the grenade, not the blast: the target behind it loses 30 as well.
    EXPECT_EQ(Target.HP->HP, 70);
    A.StepSeconds(0.5f);
    EXPECT_TRUE(A.InUse("Explosion").empty());
}

TEST_F(WeaponsTest, BadGunsAndDirectionsAreLoggedAndNeverCrash) {
    // Opened before the fighter is added, since the first two warnings appear while its guns are
    // being set up.
    engine::LogCapture Log;
    Fighter F = A.AddFighter(1, {0, 0}, 100,
                             {OneShot("Nothing"), combattest::Gun("EMPTY", FGun::EType::RANGE, 1, {})});
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "names an unknown projectile 'Nothing'"));
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Gun EMPTY has no shots"));
    EXPECT_FLOAT_EQ(F.GunAt(0)->Range, 1.f);
    A.Step();
    F.Power->Fire(0);
    F.Power->Fire(1);
    // The fighter has two guns, so no gun has this index and the call must do nothing harmful.
    F.Power->Fire(7);
    A.Step();
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Unable to Find Pool with TAG: Nothing"));

    // Aiming at a point on its own muzzle: no direction, so the bullet does not fly but still ends
    // with its range's time.
    Fighter Still = A.AddFighter(2, {10, 10}, 100, {OneShot("Slow")});
    Still.Aim(Still);
    A.Step();
    Launches L(A, *Still.GunAt(0), "Slow");
    Still.Power->Fire(0);
    ASSERT_EQ(L.Projectiles.size(), 1u);
    EXPECT_EQ(L.Projectiles[0]->FlyDirection, (engine::Vec3{}));
    // The two waits of 0.3 s lie on either side of the 0.5 s lifetime: still out and unmoved after
    // the first, back in the pool after the second.
    A.StepSeconds(0.3f);
    EXPECT_NEAR(L.Projectiles[0]->transform().Position().x, 10, 1e-5);
    A.StepSeconds(0.3f);
    EXPECT_TRUE(A.InUse("Slow").empty());

    // A pooled projectile whose UID has no record goes straight back.
    A.Registry->AllProjectiles->AllProjectiles.erase(A.Registry->AllProjectiles->AllProjectiles.begin());
    Fighter Late = A.AddFighter(3, {-10, 0}, 100, {OneShot("Slow")});
    // Changed only after the gun was set up with "Slow", so the missing record is first met at
    // launch. Unlike "Nothing" above, "Bullet" still has a pool, so an object is taken out and
    // must be back by the time Fire returns, with no frame stepped in between.
    Late.GunAt(0)->GunData.Shots[0].BulletUID = "Bullet";
    A.Step();
    Late.Power->Fire(0);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Projectile 'Bullet' has no projectile record"));
    EXPECT_TRUE(A.InUse("Bullet").empty());
}

} // namespace
