// Things fighters run over, made from their templates: experience orbs (collect, flight, respawn in
// the safe area), heal pickups, and mines laid by the mines effect that hurt the next enemy.

#include "combat/actors/CombatPawnController.h"
#include "combat/actors/Damage.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatEnvironment.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/EffectPickup.h"
#include "combat/modes/PickupTemplates.h"
#include "combat/modes/SafeArea.h"
#include "combat/modes/SpawnMine.h"
#include "combat/modes/XPPickup.h"
#include "combat/modes/XPPickupRespawnHelper.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "services/TheObjectPool.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>
#include <vector>

namespace Orb::test {
namespace {

// These tests run fighters into orbs, heal pickups and mines instantiated from the pickup
// templates, then check health, experience and the state the item is left in. The fixture adds the
// weapon and pickup pools to the arena and gives the game mode an environment, where laid mines
// are registered. Orbs report their collection through an event; the respawn tests connect it to a
// helper that queues the orb and later brings it back inside a safe area. That return needs a
// navigation mesh to find a new point, so the tests build one when they expect the orb to move.
class PickupsTest : public FighterArena {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below dereference the pool and the game
        // mode.
        FighterArena::SetUp();
        Lumo::TheObjectPool& Pool = *Lumo::TheObjectPool::I();
        for (const Lumo::Pool& Description : WeaponPoolObjects::ContentPools()) {
            Pool.RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }
        // Remembers where the pickup pools begin, so that the loop registers only what AddPools
        // appended. With 12 entries before and 3 added, it covers indices 12 to 14.
        const size_t Listed = Pool.Pools.size();
        PickupTemplates::AddPools(Pool, eng().contentDir());
        for (size_t i = Listed; i < Pool.Pools.size(); ++i) {
            // A copy rather than a reference, so the description stays valid even if RuntimeAdd
            // changes the list it came from.
            const Lumo::Pool Description = Pool.Pools[i];
            Pool.RuntimeAdd(Description.Prefabs.front(), Description.Size, Description.Resize);
        }
        Env = engine::GameObject::Create("Environment")->AddComponent<CombatEnvironment>();
        // Mines find their arena through the game mode, so without this a laid mine would not show
        // up in Env's list.
        CombatGameMode::I()->Env = engine::MakeRef(Env);
    }

    XPPickup& Orb(engine::Vec3 Pos) {
        engine::GameObject* GO = Instantiate(PickupTemplates::XPPickupAddress);
        GO->transform().SetPosition(Pos);
        // Pushes the new position into physics at once, so the orb is not tested for overlap where
        // it was instantiated.
        engine::Physics2D::Of(eng()).SyncTransforms();
        return *GO->GetComponent<XPPickup>();
    }

    // The respawner wired as the arena wires it: the orb's pickup event forwards to it.
    XPPickupRespawnHelper& Respawner(float SafeRadius) {
        engine::GameObject* AreaObject = engine::GameObject::Create("SafeArea");
        auto* Circle = AreaObject->AddComponent<engine::CircleCollider2D>();
        Circle->SetIsTrigger(true);
        Circle->SetRadius(SafeRadius);
        Area = AreaObject->AddComponent<SafeArea>();
        // The area needs its collider before BeginPlay hands the area to the helper.
        Area->MyCollider = engine::MakeRef(Circle);
        auto* Helper = engine::GameObject::Create("Respawner")->AddComponent<XPPickupRespawnHelper>();
        Helper->BeginPlay(engine::MakeRef(Area));
        return *Helper;
    }

    // Returns the connections for the test to hold while the orb is in use. The handler keeps a
    // reference to Helper, so the helper must outlive them.
    std::vector<engine::Connection> Track(XPPickup& Item, XPPickupRespawnHelper& Helper) {
        std::vector<engine::Connection> C;
        C.push_back(
            Item.EventOnPickup.Add([&Helper](engine::Ref<PickupItem> Picked) { Helper.OnXPPickup(Picked); }));
        return C;
    }

    void BuildNavMesh(float Half) {
        engine::NavBuildInput In;
        // The bounds are a corner followed by a size: Half = 30 gives a square from -30 to 30 on
        // both axes. The fatal assertion is why this helper returns void.
        In.bounds = {-Half, -Half, 2 * Half, 2 * Half};
        ASSERT_TRUE(engine::NavMesh::Of(eng()).Build("PickupsTest", In));
    }

    // A pawn without levels yields -1, which cannot be mistaken for one that has gathered nothing.
    static int XPOf(const CombatPawn& Pawn) { return Pawn.Levels ? Pawn.Levels->CurrentAmount : -1; }

    CombatEnvironment* Env = nullptr;
    SafeArea* Area = nullptr;
};

TEST_F(PickupsTest, AFighterCollectingOrbsGainsExperienceAndLevels) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    CombatPawn& Pawn = *Player.Pawn;
    const int StartLevel = Pawn.CurrentLevel();
    std::vector<XPPickup*> Orbs;
    // The orbs lie at x = 0 to 0.5, close enough for a fighter at the origin to touch them without
    // moving.
    for (int i = 0; i < 6; ++i) {
        Orbs.push_back(&Orb({0.1f * static_cast<float>(i), 0, 0}));
    }
    Step(3);
    // "Experience" gives 2 each; the first level needs 10.
    EXPECT_EQ(XPOf(Pawn), 12);
    // The amount still reads 12 after the level that needs 10, so experience is a running total
    // and is not spent on levelling.
    EXPECT_GT(Pawn.CurrentLevel(), StartLevel);
    // The collider goes off at pickup, while the orb is still visible and animating; otherwise it
    // could be collected again during its flight.
    for (XPPickup* Item : Orbs) {
        EXPECT_FALSE(Item->MyCollider->enabled()) << "a collected orb is no longer collectable";
    }
    // The collect animation ends with the orb hidden, having flown towards the collector.
    StepSeconds(0.6);
    for (XPPickup* Item : Orbs) {
        EXPECT_FALSE(Item->gameObject().ActiveSelf());
    }
}

TEST_F(PickupsTest, TheCollectedOrbRisesShrinksAndFliesIntoTheCollector) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    XPPickup& Item = Orb({0.5f, 0, 0});
    // The arena listens to every orb; without a listener a collected orb just hides.
    int Heard = 0;
    engine::Connection C = Item.EventOnPickup.Add([&Heard](engine::Ref<PickupItem>) { ++Heard; });
    Step(2);
    EXPECT_EQ(Heard, 1);
    ASSERT_FALSE(Item.MyCollider->enabled());
    // The animation moves this node and leaves the orb's own transform alone, which is why a
    // respawn has to reset both.
    engine::Transform& Node = Item.AnimateMe->transform();
    StepSeconds(0.2);
    EXPECT_GT(Node.LocalPosition().z, 1.f) << "rising";
    // The target is still empty at 0.2 seconds and set by 0.3, so the rise comes before the
    // flight.
    EXPECT_FALSE(Item.MoveToMe);
    StepSeconds(0.1);
    EXPECT_EQ(Item.MoveToMe.Get(), &Player.Pawn->gameObject());
    EXPECT_LT(Node.LocalScale().x, 1.f) << "shrinking";
    EXPECT_LT(Node.Position().x, 0.5f) << "flying towards the collector";
}

TEST_F(PickupsTest, TwoFightersOnOneOrbInOneStepCollectItOnce) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    AIController& Bot = SpawnBot(1, "WOLF_1", {0.2f, 0, 0});
    // Both fighters are 0.1 away from the orb and either may win it. Comparing the sum avoids
    // depending on which: it must rise by 2, not by 4.
    const int Before = XPOf(*Player.Pawn) + XPOf(*Bot.Pawn);
    Orb({0.1f, 0, 0});
    Step(3);
    EXPECT_EQ(XPOf(*Player.Pawn) + XPOf(*Bot.Pawn), Before + 2);
}

TEST_F(PickupsTest, AnOrbComesBackAfterTheRespawnTimeInsideTheSafeArea) {
    // The mesh reaches from -30 to 30 and so covers the whole safe circle of radius 6.
    BuildNavMesh(30);
    XPPickupRespawnHelper& Helper = Respawner(6);
    XPPickup& Item = Orb({20, 20, 0});
    std::vector<engine::Connection> C = Track(Item, Helper);
    // A fighter walks over it far out, then leaves.
    PlayerController& Player = SpawnPlayer("WOLF_1", {20, 20, 0});
    Step(2);
    ASSERT_EQ(Helper.ItemsToRespawn.size(), 1u);
    // The fighter must leave, and (-25, -25) is about 35 units from the centre, so it cannot
    // collect the orb as soon as it returns.
    Player.Pawn->transform().SetPosition({-25, -25, 0});
    StepSeconds(4.8);
    EXPECT_FALSE(Item.gameObject().ActiveSelf()) << "away for at least RespawnTime";
    // Together with the 4.8 seconds above this makes 5.7, so the orb has to return between those
    // two moments.
    StepSeconds(0.9);
    ASSERT_TRUE(Item.gameObject().ActiveSelf());
    // The waiting orb and its elapsed time sit in separate containers, and both entries must go
    // when the orb returns.
    EXPECT_TRUE(Helper.ItemsToRespawn.empty());
    EXPECT_TRUE(Helper.RespawnElapsedTime.empty());
    EXPECT_TRUE(Item.MyCollider->enabled());
    // The extra 0.01 allows for rounding on a point at the edge of the radius 6.
    EXPECT_LE(Item.transform().Position().XY().Length(), 6.01f) << "inside the safe area";
    engine::Transform& Node = Item.AnimateMe->transform();
    // Collecting left this node raised and shrunk; without a reset the orb would return tiny and
    // out of place.
    EXPECT_EQ(Node.LocalPosition(), engine::Vec3{});
    EXPECT_EQ(Node.LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(Item.MoveToMe);

    // A respawned orb can be collected again at once.
    const int Before = XPOf(*Player.Pawn);
    Player.Pawn->transform().SetPosition(Item.transform().Position());
    Step(3);
    EXPECT_EQ(XPOf(*Player.Pawn), Before + 2);
}

TEST_F(PickupsTest, ARespawnWithoutAWalkablePointLeavesTheOrbWhereItWasButReactivatesIt) {
    // No navigation mesh: no point is walkable.
    XPPickupRespawnHelper& Helper = Respawner(6);
    XPPickup& Item = Orb({20, 20, 0});
    std::vector<engine::Connection> C = Track(Item, Helper);
    PlayerController& Player = SpawnPlayer("WOLF_1", {20, 20, 0});
    Step(2);
    // The orb comes back on this very spot, so a fighter still standing here would collect it
    // again at once.
    Player.Pawn->transform().SetPosition({-25, -25, 0});
    StepSeconds(5.6);
    EXPECT_TRUE(Item.gameObject().ActiveSelf());
    EXPECT_TRUE(Item.MyCollider->enabled());
    EXPECT_EQ(Item.transform().Position().XY(), (engine::Vec2{20, 20}));
}

TEST_F(PickupsTest, AnOrbWhoseEffectIsNotExperienceIsNeverRespawned) {
    // The mesh and the safe area are as good as in the successful respawn, so the effect's name is
    // the one thing that keeps this orb away.
    BuildNavMesh(30);
    XPPickupRespawnHelper& Helper = Respawner(6);
    XPPickup& Item = Orb({3, 0, 0});
    // Must change before the fighter arrives, because the helper looks at the effect when the
    // pickup is reported.
    Item.EffectToAdd = "XPBoost";
    std::vector<engine::Connection> C = Track(Item, Helper);
    PlayerController& Player = SpawnPlayer("WOLF_1", {3, 0, 0});
    Step(2);
    EXPECT_TRUE(Helper.ItemsToRespawn.empty());
    Player.Pawn->transform().SetPosition({-25, -25, 0});
    // Longer than the 5.7 seconds within which an experience orb is back.
    StepSeconds(7);
    EXPECT_FALSE(Item.gameObject().ActiveSelf());
    // Nor is a pickup of another kind handed to it.
    engine::GameObject* Heal = Instantiate(PickupTemplates::HealPickupAddress);
    Helper.OnXPPickup(engine::MakeRef<PickupItem>(Heal->GetComponent<EffectPickup>()));
    EXPECT_TRUE(Helper.ItemsToRespawn.empty());
}

TEST_F(PickupsTest, AHealPickupHealsAndIsHidden) {
    PlayerController& Player = SpawnPlayer("WOLF_1", {0, 0, 0});
    Health& HP = *Player.Pawn->Health;
    // A negative delta hurts. Taking half leaves room for the heal, so the maximum does not cut it
    // short: 100 drops to 50 and a quarter brings it to 75.
    HP.DeltaHP(-HP.MaxHP / 2, -1);
    const int Hurt = HP.HP;
    engine::GameObject* Heal = Instantiate(PickupTemplates::HealPickupAddress);
    Heal->transform().SetPosition({0.3f, 0, 0});
    engine::Physics2D::Of(eng()).SyncTransforms();
    Step(3);
    // "Heal" restores a quarter of the maximum.
    EXPECT_EQ(HP.HP, Hurt + engine::math::RoundToEven(0.25 * HP.MaxHP));
    EXPECT_FALSE(Heal->ActiveSelf());
}

TEST_F(PickupsTest, SetDamageRoundsToEven) {
    struct Case {
        float In;
        int Out;
    };
    SpawnObjectOnTrigger Probe;
    // Ties go to the even neighbour: 52.5 gives 52 while 53.5 gives 54, and -2.5 gives -2.
    // Rounding halves away from zero would give 53 and -3 instead.
    for (const Case& C : {Case{52.5f, 52}, Case{53.5f, 54}, Case{52.4f, 52}, Case{-2.5f, -2}, Case{0.f, 0}}) {
        Probe.SetDamage(C.In);
        EXPECT_EQ(Probe.Damage, C.Out) << C.In;
    }
}

TEST_F(PickupsTest, AMineIsTintedForFriendOrEnemy) {
    engine::GameObject* GO = Lumo::TheObjectPool::Get(PickupTemplates::MineTag, false);
    ASSERT_NE(GO, nullptr);
    auto* Mine = GO->GetComponent<SpawnMine>();
    Mine->SetInstigator(0);
    EXPECT_EQ(Mine->CircleUnderTheMine->color, Mine->FriendColor);
    // The same mine changes hands, as pooled mines do, so the colour must be set anew on each call
    // and not just the first time.
    Mine->SetInstigator(3);
    EXPECT_EQ(Mine->CircleUnderTheMine->color, Mine->EnemyColor);
    EXPECT_EQ(Mine->InstigatorID, 3);
}

TEST_F(PickupsTest, AMineLaidByOneFighterHurtsAnotherWithItsShareOfTheLayersMaxHP) {
    AIController& Layer = SpawnBot(1, "WOLF_1", {0, 0, 0});
    // Starts 8 units off, so it does not touch the mine while the layer's own immunity is checked.
    AIController& Victim = SpawnBot(2, "WOLF_1", {8, 0, 0});
    Layer.ApplyEffect(std::string("Mines"));
    Step(2);
    ASSERT_EQ(Env->OtherSpawnedObjects.size(), 1u) << "registered with the arena";
    engine::GameObject* MineObject = Env->OtherSpawnedObjects.front().Get();
    auto* Mine = MineObject->GetComponent<SpawnMine>();
    ASSERT_NE(Mine, nullptr);
    // The damage depends on the layer's maximum health, not the victim's: a layer with 100 lays a
    // mine of 35.
    const int Expected = engine::math::RoundToEven(Layer.Pawn->Health->MaxHP * 0.35);
    EXPECT_EQ(Mine->InstigatorID, 1);
    EXPECT_EQ(Mine->Damage, Expected);

    // Its layer stands on it: nothing.
    const int LayerHP = Layer.Pawn->Health->HP;
    StepSeconds(0.5);
    EXPECT_TRUE(MineObject->ActiveSelf());
    EXPECT_EQ(Layer.Pawn->Health->HP, LayerHP);

    Health& HP = *Victim.Pawn->Health;
    const int Before = HP.HP;
    // The layer steps away first, so the victim meets the mine alone.
    Layer.Pawn->transform().SetPosition({-8, 0, 0});
    Victim.Pawn->transform().SetPosition({0.3f, 0, 0});
    Step(4);
    EXPECT_EQ(HP.HP, Before - Expected);
    EXPECT_FALSE(MineObject->ActiveSelf()) << "back in the pool after going off once";
    // The mine returns to the pool without an owner, so its next user does not inherit this one.
    EXPECT_EQ(Mine->InstigatorID, -1);
    // The victim is still standing on the spot, so a mine that stayed live would hurt it again
    // here.
    StepSeconds(0.5);
    EXPECT_EQ(HP.HP, Before - Expected) << "one blast only";
}

TEST_F(PickupsTest, AMineIgnoresCollidersOffTheHealthLayer) {
    engine::GameObject* GO = Lumo::TheObjectPool::Get(PickupTemplates::MineTag, {0, 0, 0}, {}, true);
    auto* Mine = GO->GetComponent<SpawnMine>();
    Mine->SetInstigator(1);
    Mine->SetDamage(40);
    // A body with a health on another layer walks in.
    engine::GameObject* Stranger = engine::GameObject::Create("Stranger");
    Stranger->layer = engine::Physics2D::Of(eng()).layers().NameToLayer("Movable");
    Stranger->AddComponent<engine::Rigidbody2D>();
    Stranger->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    AIController& Victim = SpawnBot(2, "WOLF_1", {8, 0, 0});
    auto* HP = Stranger->AddComponent<Health>();
    // The health belongs to bot 2, an enemy of the mine's owner 1, so the layer is what keeps the
    // mine from going off.
    HP->Owner = Victim.Pawn;
    Stranger->transform().SetPosition({0.2f, 0, 0});
    engine::Physics2D::Of(eng()).SyncTransforms();
    Step(4);
    EXPECT_TRUE(GO->ActiveSelf());
    // A spent mine resets its owner to -1, so a value of 1 shows that it has not gone off.
    EXPECT_EQ(Mine->InstigatorID, 1);
}

} // namespace
} // namespace Orb::test
