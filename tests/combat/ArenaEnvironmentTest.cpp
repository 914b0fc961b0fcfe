// The arena during a battle: spawn and respawn rotation, the orb grid on the walkable mesh, the pooled
// effect pickups, the end of battle, and the safe area shrinking and hurting whoever is outside it.

#include "combat/actors/EffectsController.h"
#include "combat/actors/Health.h"
#include "combat/arena/SafeAreaVisual.h"
#include "combat/modes/CombatGameMode.h"
#include "combat/modes/SafeArea.h"
#include "core/CombatSettingsSO.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "services/PoolObject.h"
#include "services/TheObjectPool.h"
#include "tests/combat/ArenaFixture.h"
#include "tests/combat/FighterArena.h"

#include <gtest/gtest.h>

namespace Orb::test {
namespace {

// Builds arenas at two depths. Env makes a bare environment over hand-placed spawn points and
// leaves BeginPlay to the test, for the spawn rotation. Level builds a complete arena from a
// layout and begins it, for orbs, pickups and the mesh. Tests that must alter the environment
// before it begins call ArenaBuilder::Build themselves.
class ArenaEnvironmentTest : public FighterArena {
protected:
    void SetUp() override {
        FighterArena::SetUp();
        RegisterTestPickups(eng());
    }

    // An environment with the given spawn points and no level around it.
    CombatEnvironment& Env(const std::vector<engine::Vec2>& Points, bool bRandom = false) {
        engine::GameObject* Root = engine::GameObject::Create("Arena");
        engine::GameObject* Parent = engine::GameObject::Create("SpawnPoints", Root);
        for (engine::Vec2 P : Points) {
            engine::GameObject::Create("Spawn", Parent)->transform().SetPosition({P.x, P.y, 0});
        }
        auto* E = Root->AddComponent<CombatEnvironment>();
        E->SpawnPosParent = engine::MakeRef(Parent);
        E->bRandomizeSpawnPointIndex = bRandom;
        return *E;
    }
    // A built level from a plain layout, with its environment begun.
    FArenaObjects Level(FArenaLayout Layout) {
        FArenaObjects Made = ArenaBuilder::Build(eng(), "TestArena", Layout);
        RunBeginPlay(*Made.Environment, [this] { Step(); });
        return Made;
    }
    static FArenaLayout Open(engine::Vec2 Size, float ExpStep) {
        // Takes the default layout with one spawn point in the centre. A safe area of radius 200
        // covers even the 100 by 60 floor, whose corners lie about 58 from the centre, so it stays
        // out of the way. An ExpStep of 0 means no orbs.
        FArenaLayout L = DefaultArenaLayout();
        L.Size = Size;
        L.ExpStep = ExpStep;
        L.SpawnPoints = {{0, 0}};
        L.SafeArea.InitialScale = 200;
        return L;
    }
    // Matches by pointer, so the result is the point's place in the rotation. SIZE_MAX means the
    // point is not in the full list.
    size_t IndexOf(const CombatEnvironment& E, const engine::GameObject* Point) {
        for (size_t I = 0; I < E.SpawnPoints.size(); ++I) {
            if (E.SpawnPoints[I].Get() == Point) {
                return I;
            }
        }
        return SIZE_MAX;
    }
};

TEST_F(ArenaEnvironmentTest, FightersTakeConsecutivePointsAfterTheStartIndex) {
    CombatEnvironment& E = Env({{-5, 0}, {0, 0}, {5, 0}});
    RunBeginPlay(E, [this] { Step(); });
    ASSERT_EQ(E.SpawnPoints.size(), 3u);
    E.CurrentSpawnPointIndex = 2; // as a random start of 2 would leave it
    std::vector<size_t> Taken;
    for (int I = 0; I < 4; ++I) {
        Taken.push_back(IndexOf(E, E.GetSpawnPoint()));
    }
    // The index moves on before a point is handed out and wraps at the end, so a start of 2 gives
    // 0 first and the fourth fighter shares point 0.
    EXPECT_EQ(Taken, (std::vector<size_t>{0, 1, 2, 0}));

    CombatEnvironment& Random = Env({{-5, 0}, {0, 0}, {5, 0}}, true);
    RunBeginPlay(Random, [this] { Step(); });
    EXPECT_GE(Random.CurrentSpawnPointIndex, 0);
    EXPECT_LT(Random.CurrentSpawnPointIndex, 3);
}

TEST_F(ArenaEnvironmentTest, NoSpawnPointsIsLoggedAndGivesNone) {
    CombatEnvironment& E = Env({});
    RunBeginPlay(E, [this] { Step(); });
    engine::LogCapture Log;
    EXPECT_EQ(E.GetSpawnPoint(), nullptr);
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "No more Spawn points!"));
    EXPECT_EQ(E.GetRespawnPoint(), nullptr);
}

TEST_F(ArenaEnvironmentTest, RespawnNearTheUserTriesFiveThenTakesTheNextPoint) {
    SpawnPlayer("WOLF_1", {0, 0, 0});
    // Eight points, all within the threshold (squared distance 1200) of the user.
    std::vector<engine::Vec2> Points;
    // The points run from (0, 5) to (21, 5). The farthest has a squared distance of 21 * 21 + 5 *
    // 5 = 466 from the player at the origin, well under 1200, so none counts as far enough.
    for (int I = 0; I < 8; ++I) {
        Points.push_back({static_cast<float>(I) * 3.f, 5});
    }
    CombatEnvironment& E = Env(Points);
    RunBeginPlay(E, [this] { Step(); });
    E.SafeSpawnPointIndex = 0;
    engine::LogCapture Log;
    engine::GameObject* Got = E.GetRespawnPoint();
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Unable to find respawn pos far from player!"));
    EXPECT_EQ(IndexOf(E, Got), 6u) << "five candidates (1-5) tried, then the next one";

    // A point far enough away is taken as soon as the rotation reaches it.
    CombatEnvironment& Far = Env({{1, 1}, {2, 2}, {40, 0}, {3, 3}});
    RunBeginPlay(Far, [this] { Step(); });
    Far.SafeSpawnPointIndex = 0;
    // Point 1 at (2, 2) has a squared distance of 8 and is passed over; point 2 at (40, 0) has
    // 1600, above 1200, and is taken.
    EXPECT_EQ(IndexOf(Far, Far.GetRespawnPoint()), 2u);
}

TEST_F(ArenaEnvironmentTest, AShrunkAreaLeavesNoRespawnPointsAndARandomOneIsUsed) {
    CombatEnvironment& E = Env({{20, 0}, {0, 20}, {-20, 0}});
    engine::GameObject* AreaObject = engine::GameObject::Create("SafeArea");
    auto* Circle = AreaObject->AddComponent<engine::CircleCollider2D>();
    Circle->SetIsTrigger(true);
    // With a collider radius of 1 the object's scale is the radius in world units, so a scale of
    // 30 holds the points at distance 20 and a scale of 5 leaves them outside.
    Circle->SetRadius(1);
    SafeArea* Area = AreaObject->AddComponent<SafeArea>();
    // Equal start and end scales keep the area from shrinking, so its size changes when the test
    // sets it.
    Area->InitialScale = {30, 30, 1};
    Area->MinScale = {30, 30, 1};
    Area->MyCollider = engine::MakeRef(Circle);
    E.SArea = engine::MakeRef(Area);
    RunBeginPlay(E, [this] { Step(); });
    EXPECT_NE(E.GetRespawnPoint(), nullptr);
    EXPECT_EQ(E.SafeSpawnPoints.size(), 3u);

    AreaObject->transform().SetLocalScale({5, 5, 1}); // every point is outside
    engine::LogCapture Log;
    engine::GameObject* Got = E.GetRespawnPoint();
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "No more Respawn points!"));
    EXPECT_NE(IndexOf(E, Got), SIZE_MAX) << "a point of the full list, though outside";
    EXPECT_TRUE(E.SafeSpawnPoints.empty());
    AreaObject->transform().SetLocalScale({30, 30, 1});
    E.GetRespawnPoint();
    EXPECT_TRUE(E.SafeSpawnPoints.empty()) << "points never come back";
}

TEST_F(ArenaEnvironmentTest, OrbGridOfStepTenOverAHundredBySixtyHasAtMostSixty) {
    engine::LogCapture Log;
    // A step of 10 cuts 100 by 60 into 10 * 6 = 60 cells, the upper limit for the orbs. A cell
    // near the edge may find no walkable spot, which is why the count is checked as a range.
    FArenaObjects A = Level(Open({100, 60}, 10));
    ASSERT_TRUE(A.bNavMesh);
    const size_t Orbs = A.Environment->ExperiencePickups.size();
    EXPECT_LE(Orbs, 60u);
    EXPECT_GT(Orbs, 30u) << "the inner cells always find the open floor";
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Warning, "EXP AMOUNT: " + std::to_string(Orbs)));
    EXPECT_FALSE(A.Environment->InsideTheLevel->enabled()) << "the bounds are off again";
    engine::NavMeshHit Hit;
    for (const auto& Orb : A.Environment->ExperiencePickups) {
        const engine::Vec3 P = Orb->transform().Position();
        EXPECT_TRUE(engine::NavMesh::Of(eng()).SamplePosition(P, Hit, 0.01f)) << P.x << "," << P.y;
        EXPECT_EQ(Orb->gameObject().transform().Parent(), A.Environment->ExperienceContainer.Get());
        EXPECT_FLOAT_EQ(Orb->transform().WorldRotationZ(), 90);
    }
}

TEST_F(ArenaEnvironmentTest, OrbsStayOffObstacles) {
    FArenaLayout L = Open({40, 40}, 2);
    // The box is 12 wide and centred, so it reaches 6 from the origin on each axis, the bound used
    // in the check below. The spawn point moves to (15, 15) because Open's point in the centre
    // would lie inside the box.
    L.Obstacles = {FArenaShape{.Shape = "Box", .At = {0, 0}, .Size = {12, 12}}};
    L.SpawnPoints = {{15, 15}};
    FArenaObjects A = Level(L);
    ASSERT_FALSE(A.Environment->ExperiencePickups.empty());
    for (const auto& Orb : A.Environment->ExperiencePickups) {
        const engine::Vec3 P = Orb->transform().Position();
        EXPECT_FALSE(std::fabs(P.x) < 6 && std::fabs(P.y) < 6) << P.x << "," << P.y;
    }
}

TEST_F(ArenaEnvironmentTest, WithoutOrbsBoundsOrMeshTheBeginPlayStillEnds) {
    // Break spoils one thing on a built environment before it begins, and Line is what BeginPlay
    // must log about it. Losing the bounds or the template is an error; having no mesh ends as a
    // warning with a count of 0.
    struct Case {
        const char* Name;
        std::function<void(CombatEnvironment&)> Break;
        engine::LogLevel Level;
        const char* Line;
    };
    const Case Cases[] = {
        {"no bounds", [](CombatEnvironment& E) { E.InsideTheLevel = {}; }, engine::LogLevel::Error,
         "Unable to get Level Bounds!"},
        {"no orb template", [](CombatEnvironment& E) { E.ExperiencePrefab = "BP_NoSuchOrb"; },
         engine::LogLevel::Error, "Orb template is not registered"},
        {"no mesh", [this](CombatEnvironment&) { engine::NavMesh::Of(eng()).Clear(); },
         engine::LogLevel::Warning, "EXP AMOUNT: 0"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        FArenaObjects A = ArenaBuilder::Build(eng(), "TestArena", Open({30, 30}, 3));
        C.Break(*A.Environment);
        engine::LogCapture Log;
        RunBeginPlay(*A.Environment, [this] { Step(); });
        EXPECT_TRUE(Log.Contains(C.Level, C.Line));
        EXPECT_TRUE(A.Environment->ExperiencePickups.empty());
        EXPECT_NE(A.Environment->GetSpawnPoint(), nullptr) << "fighters still have somewhere to stand";
        EXPECT_NEAR(A.Area->transform().LocalScale().x, A.Area->InitialScale.x, 1) << "the safe area began";
        engine::GameObject::Destroy(A.Root);
        Step();
    }
}

TEST_F(ArenaEnvironmentTest, PooledPickupsArePlacedNearTheSpotUntilNoneIsFree) {
    FArenaLayout L = Open({30, 30}, 0);
    // Two pickups of one effect: the first is placed when the battle begins, the second is held
    // back until PlaceEffectPickup needs it.
    L.EffectPickups = {{"Heal", {5, 5}, true}, {"Heal", {-5, -5}, false}};
    FArenaObjects A = Level(L);
    CombatEnvironment& E = *A.Environment;
    ASSERT_EQ(E.EffectPickupsTable["Heal"].size(), 2u);
    EXPECT_TRUE(E.EffectPickupsTable["Heal"][0]->gameObject().ActiveSelf()) << "placed at start";
    EXPECT_FALSE(E.EffectPickupsTable["Heal"][1]->gameObject().ActiveSelf()) << "waits to be dropped";

    EXPECT_FALSE(E.PlaceEffectPickup("FullHeal", {0, 0, 0})) << "no pool for that effect";
    EXPECT_TRUE(E.PlaceEffectPickup("Heal", {10, -3, 0}));
    const engine::Vec3 At = E.EffectPickupsTable["Heal"][1]->transform().Position();
    EXPECT_LE(engine::Vec2::Distance({At.x, At.y}, {10, -3}), 2.001f);
    EXPECT_FALSE(E.PlaceEffectPickup("Heal", {0, 0, 0})) << "both are out";

    // Collected, a pooled pickup just goes and can be placed again.
    E.EffectPickupsTable["Heal"][0]->Pickup({});
    EXPECT_FALSE(E.EffectPickupsTable["Heal"][0]->gameObject().ActiveSelf());
    // The second pickup is still out, so this call succeeds by reusing the one just collected.
    EXPECT_TRUE(E.PlaceEffectPickup("Heal", {0, 0, 0}));
}

TEST_F(ArenaEnvironmentTest, AChildThatIsNoPickupIsLoggedAndSkipped) {
    FArenaObjects A = ArenaBuilder::Build(eng(), "TestArena", Open({30, 30}, 0));
    // A plain object is put beside a real pickup, so the count of 1 shows that the stray was
    // skipped without stopping the scan.
    engine::GameObject::Create("Stone", A.Environment->EffectPickupsParent.Get());
    MakeTestPickup(eng(), A.Environment->EffectPickupsParent.Get(), false);
    engine::LogCapture Log;
    RunBeginPlay(*A.Environment, [this] { Step(); });
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error,
                             "Pickup container has object without the PickupItem Component!"));
    EXPECT_EQ(A.Environment->EffectPickupsTable["Heal"].size(), 1u);
}

TEST_F(ArenaEnvironmentTest, AMissingPickupTemplateLeavesTheLevelWithout) {
    FArenaLayout L = Open({30, 30}, 0);
    L.EffectPickups = {{"Heal", {5, 5}, true}};
    FArenaObjects A = ArenaBuilder::Build(eng(), "TestArena", L);
    A.Environment->EffectPickupPrefab = "BP_NoSuchPickup";
    engine::LogCapture Log;
    RunBeginPlay(*A.Environment, [this] { Step(); });
    EXPECT_TRUE(Log.Contains(engine::LogLevel::Error, "Effect pickup template is not registered"));
    EXPECT_FALSE(A.Environment->PlaceEffectPickup("Heal", {0, 0, 0}));
}

TEST_F(ArenaEnvironmentTest, EndPlayReturnsSpawnedObjectsAndStopsTheArea) {
    FArenaObjects A = Level(Open({30, 30}, 0));
    auto* Pool = Lumo::TheObjectPool::I();
    ASSERT_NE(Pool, nullptr);
    engine::GameObject* Pooled = Lumo::TheObjectPool::Get("VFX_LvlUp", false);
    ASSERT_NE(Pooled, nullptr);
    A.Environment->OnNewObjectSpawned(Pooled);
    // This object is registered and then destroyed, so EndPlay has to cope with an entry whose
    // object has gone as well as return the live pooled one.
    engine::GameObject* Gone = engine::GameObject::Create("Mine");
    A.Environment->OnNewObjectSpawned(Gone);
    engine::GameObject::Destroy(Gone);
    Step();
    A.Environment->EndPlay();
    EXPECT_FALSE(Pooled->ActiveSelf()) << "back in its pool";
    EXPECT_TRUE(A.Environment->OtherSpawnedObjects.empty());
    EXPECT_FALSE(A.Area->enabled());
    const float Scale = A.Area->transform().LocalScale().x;
    StepSeconds(2);
    EXPECT_EQ(A.Area->transform().LocalScale().x, Scale) << "it stops shrinking";
}

TEST_F(ArenaEnvironmentTest, TheArenaTurnsByOneOfItsAngles) {
    FArenaLayout L = Open({40, 30}, 0);
    L.PossibleAngles = {90};
    FArenaObjects A = ArenaBuilder::Build(eng(), "TestArena", L);
    EXPECT_FLOAT_EQ(A.Root->transform().LocalEulerAngles().z, 90);
    RunBeginPlay(*A.Environment, [this] { Step(); });
    // BeginPlay leaves the bounds collider switched off, so it is enabled again to be measured.
    // SyncTransforms brings physics up to date with the transforms before the bounds are read.
    const engine::Rect Bounds = [&] {
        A.Environment->InsideTheLevel->SetEnabled(true);
        engine::Physics2D::Of(eng()).SyncTransforms();
        return A.Environment->InsideTheLevel->bounds();
    }();
    EXPECT_NEAR(Bounds.width, 30, 0.05f) << "the long side now runs up the screen";
    EXPECT_NEAR(Bounds.height, 40, 0.05f);
    engine::NavMeshHit Hit;
    // The turned 40 by 30 floor reaches 20 up and 15 sideways, so 18 is on the mesh vertically and
    // off it horizontally. Without the turn the two answers would swap.
    EXPECT_TRUE(engine::NavMesh::Of(eng()).SamplePosition({0, 18, 0}, Hit, 0.1f));
    EXPECT_FALSE(engine::NavMesh::Of(eng()).SamplePosition({18, 0, 0}, Hit, 0.1f));
}

// The safe area.

class SafeAreaTest : public ArenaEnvironmentTest {
protected:
    SafeArea& Area(float Initial, float Min, float MatchTime) {
        // The match time must be in the game mode's settings before Level begins the environment,
        // since the area takes its collapse time from there. Initial and Min are radii, and
        // shrinking from one to the other takes MatchTime seconds.
        auto Settings = std::make_shared<CombatSettingsSO>();
        Settings->MatchTimeSec = MatchTime;
        CombatGameMode::I()->CSettings = Settings;
        FArenaLayout L = Open({60, 60}, 0);
        L.SafeArea = {Initial, Min, "DangerZone"};
        Made = Level(L);
        return *Made.Area;
    }
    FArenaObjects Made;
};

TEST_F(SafeAreaTest, ShrinksOverTheMatchTimeThenStays) {
    FArenaLayout Waiting = Open({40, 40}, 0);
    Waiting.SafeArea = {20, 4, "DangerZone"};
    FArenaObjects Before = ArenaBuilder::Build(eng(), "Waiting", Waiting);
    StepSeconds(1);
    EXPECT_NEAR(Before.Area->CurrentRadius(), 20, 1e-4f) << "nothing shrinks before the battle begins it";
    engine::GameObject::Destroy(Before.Root);
    engine::GameObject::Destroy(&Before.Area->gameObject());
    Step();

    SafeArea& A = Area(20, 4, 8);
    EXPECT_FLOAT_EQ(A.CollapseTime, 8);
    EXPECT_NEAR(A.CurrentRadius(), 20, 0.1f);
    StepSeconds(4);
    // The shrink is linear: 16 units over 8 seconds is 2 a second, so after 4 seconds the radius
    // is 20 - 8 = 12. Five more seconds pass the end and it rests at 4.
    EXPECT_NEAR(A.CurrentRadius(), 12, 0.3f);
    StepSeconds(5);
    EXPECT_FLOAT_EQ(A.CurrentRadius(), 4);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(A.CurrentRadius(), 4);
    // The result is the radius minus the distance from the centre: 4 - 3 = 1 inside and 4 - 5 = -1
    // outside, so the sign tells which side a point is on.
    EXPECT_NEAR(Made.Environment->SafeAreaDistance({0, 3, 0}), 1, 1e-4f);
    EXPECT_LT(Made.Environment->SafeAreaDistance({0, 5, 0}), 0);
}

TEST_F(SafeAreaTest, APawnOutsideTakesDamageAndTheUserIsWarned) {
    engine::GameObject* Alert = engine::GameObject::Create("DangerZoneAlert");
    Alert->SetActive(false);
    SafeArea& A = Area(10, 2, 4);
    A.DangerZoneAlert = engine::MakeRef(Alert);
    CombatPawnController& User = SpawnPlayer("WOLF_1", {7, 0, 0});
    CombatPawnController& Bot = SpawnBot(1, "WOLF_1", {-7, 0, 0});
    // This one stands 1 from the centre, within the final radius of 2, so it serves as the control
    // that stays inside.
    CombatPawnController& Safe = SpawnBot(2, "WOLF_1", {0, 1, 0});
    Step(2);
    EXPECT_FALSE(Alert->ActiveSelf());
    const int BotHP = Bot.Pawn->Health->HP;
    // The radius drops by 8 / 4 = 2 a second, so the fighters at distance 7 are outside after 1.5
    // seconds and spend about 2 seconds there.
    StepSeconds(3.5); // radius 10 -> ~3: both outside for a while
    ASSERT_NE(User.Pawn->Effects->GetEffect("DangerZone"), nullptr);
    EXPECT_NE(Bot.Pawn->Effects->GetEffect("DangerZone"), nullptr);
    EXPECT_EQ(Safe.Pawn->Effects->GetEffect("DangerZone"), nullptr);
    EXPECT_LT(Bot.Pawn->Health->HP, BotHP) << "the effect ticks damage";
    EXPECT_TRUE(Alert->ActiveSelf()) << "the user is told";

    // At distance 1 the player is inside even the final radius of 2, so further shrinking cannot
    // spoil the check.
    User.Pawn->transform().SetPosition({0, -1, 0});
    Step(3);
    EXPECT_EQ(User.Pawn->Effects->GetEffect("DangerZone"), nullptr) << "back inside, the effect goes";
    EXPECT_FALSE(Alert->ActiveSelf());

    User.Pawn->transform().SetPosition({9, 0, 0});
    Step(3);
    EXPECT_TRUE(Alert->ActiveSelf());
    // The warning is showing when the area is switched off, so hiding it must come from the
    // disabling and not from the player's position.
    A.SetEnabled(false);
    EXPECT_FALSE(Alert->ActiveSelf()) << "a disabled area hides the warning";
}

TEST_F(SafeAreaTest, TheRingAndTheShadeFollowTheRadius) {
    SafeArea& A = Area(12, 3, 6);
    std::vector<SafeAreaVisual*> Visuals;
    for (engine::GameObject* G : {eng().Find("SafeAreaVisual")}) {
        ASSERT_NE(G, nullptr);
        Visuals.push_back(G->GetComponent<SafeAreaVisual>());
    }
    SafeAreaVisual& V = *Visuals.front();
    StepSeconds(3);
    const float R = A.CurrentRadius();
    // Both shapes must have their inner edge on the safe radius, but their thickness counts
    // differently: the ring's is centred on its radius, the shade's runs inwards from it. At the
    // radius of about 7.5 reached here, a ring 0.4 thick would have radius 7.7.
    EXPECT_NEAR(V.Ring->radius - V.Ring->thickness * 0.5f, R, 0.05f);
    EXPECT_NEAR(V.Shade->radius - V.Shade->thickness, R, 0.05f);
}

} // namespace
} // namespace Orb::test
