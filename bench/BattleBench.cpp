// The battle's performance bar: each figure beside its anchor, as a ratio.
//   - the game tick of a quick match against the same scene driven through Box2D and DetourCrowd
//     directly (10 agents, 400 orb sensors, ~30 projectiles);
//   - simulated seconds per wall second of whole headless battles (goal >= 150);
//   - 100 fighters with ~1,000 projectiles in flight (goal <= 4 ms a tick);
//   - start-up to an interactive lobby, without the loading bar's authored wait (goal <= 250 ms);
//   - OrbGameInstance::Save with every record of a booted profile (goal <= 1 ms);
//   - a rendered battle frame at 720 x 1280 (under Xvfb; goal <= 8 ms) and the peak memory (<= 150 MB).
// Medians over repetitions:
//   xvfb-run -a orb_battle_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// ORB_BENCH_SCREENSHOT=FILE.png saves one fixed frame of the rendered battle instead of timing it.

#include "app/HeadlessBattle.h"
#include "app/SdlFrontEnd.h"
#include "app/SpriteSource.h"
#include "combat/actors/CombatFirePower.h"
#include "combat/actors/CombatMovement2D.h"
#include "combat/actors/CombatPawn.h"
#include "combat/actors/Health.h"
#include "combat/actors/WeaponPoolObjects.h"
#include "combat/modes/CombatGameMode.h"
#include "core/Configs.h"
#include "core/game/OrbGameInstance.h"
#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRunner.h"
#include "services/TheObjectPool.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::Vec2;
// Times the game's own code with Google Benchmark and sets the results beside fixed goals. Each
// benchmark function builds its scene, runs some frames untimed where the start would distort the
// figure, then times its loop and leaves extra numbers in state.counters. The reporter files every
// run under the benchmark's function name, and main prints the table from those records after the
// last run. The table looks up names and counter keys as plain strings, so renaming a benchmark or
// a counter means changing PrintTable too, or its row silently disappears.
constexpr float kDt = 1.f / 60.f;
// Ten fighters on the field from the start (content/configs/QM_Bench10.json), as the goals ask.
const char* const kSettings = "QM_Bench10";

// ---- the game tick of a quick match ----------------------------------------------------------------

// A quick match that is always running: a new one starts (untimed) whenever the last one ended.
class RunningBattle {
public:
    // Restart runs here so that battle_ is never null when Frame first asks whether it has ended.
    RunningBattle() { Restart(); }
    // Must be called inside the benchmark's loop, since it pauses and resumes the timer. The end
    // is checked before the step, so a battle that finished in the last frame is replaced off the
    // clock and the timed part is one Step.
    void Frame(benchmark::State& state) {
        if (battle_->Ended()) {
            state.PauseTiming();
            Restart();
            state.ResumeTiming();
        }
        battle_->Step();
    }

private:
    // Seeds count up from 1 for each RunningBattle, so every benchmark run plays the same series
    // of battles. There is no benchmark state here to mark as skipped, so a battle that can't
    // start aborts the process with its error.
    void Restart() {
        app::BattleSetup setup;
        setup.seed = ++seed_;
        setup.settings = kSettings;
        // Without the reset, make_unique would build the new battle while the old one was still
        // alive, because the assignment frees the old one last.
        battle_.reset(); // one engine at a time on this thread
        battle_ = std::make_unique<app::HeadlessBattle>(setup);
        if (!battle_->Boot() || !battle_->StartBattle()) {
            std::fprintf(stderr, "battle bench: %s\n", battle_->Report().error.c_str());
            std::abort();
        }
        // Up to the start signal: the tick measured is the battle's, not the scene load's.
        for (int i = 0;
             i < 600 && !(Orb::CombatGameMode::Exist() && Orb::CombatGameMode::I()->CState.bRunning); ++i) {
            // Exist() is asked before I() on every turn, so the mode is read when there is one.
            // The 600 steps are a cap that keeps a battle which never starts from hanging the
            // benchmark.
            battle_->Step();
        }
    }
    uint64_t seed_ = 0;
    std::unique_ptr<app::HeadlessBattle> battle_;
};

// The battle is built before the loop, so booting and the steps up to the start signal stay out of
// the time.
void BM_QuickMatchTick_Game(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    RunningBattle battle;
    for (auto _ : state) {
        battle.Frame(state);
    }
}
// The unit chosen here is for the console output. The reporter converts every time to
// microseconds, so changing it does not upset the table.
BENCHMARK(BM_QuickMatchTick_Game)->Unit(benchmark::kMicrosecond);

struct DetourCrowdDeleter {
    // Memory from dtAllocCrowd comes from Detour's own allocator and must go back through
    // dtFreeCrowd, not delete.
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The floor: the same battle-sized scene through the libraries alone. 10 fighters walk a Detour crowd
// and push dynamic Box2D circles with a health sensor each; 400 orb sensors; 30 bullets bouncing.
class DirectScene {
public:
    // Gravity is zero because the arena is seen from above. The order matters: the obstacles are
    // collected before the mesh is built, the mesh exists before the crowd, and the crowd before
    // the fighters, whose starting points are looked up on it.
    DirectScene() : world_(b2Vec2(0, 0)) {
        // A fixed seed gives the same layout every time. Everything random below draws from this
        // one generator, so adding or moving a draw shifts all that follow.
        engine::Random rng(42);
        auto inside = [&] {
            // With kHalf at 20 both coordinates fall between -18 and 18, two units clear of the
            // walls. Braces evaluate left to right, so x is always drawn before y.
            return Vec2{rng.Range(-kHalf + 2, kHalf - 2), rng.Range(-kHalf + 2, kHalf - 2)};
        };
        // Walls and obstacles.
        b2BodyDef wallDef;
        b2Body* walls = world_.CreateBody(&wallDef);
        b2Vec2 corners[4] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
        b2ChainShape loop;
        loop.CreateLoop(corners, 4);
        // Box2D copies the shape into the fixture, so this local shape and those below may go out
        // of scope right after the call.
        walls->CreateFixture(&loop, 0);
        engine::NavBuildInput nav;
        nav.bounds = {-kHalf, -kHalf, 2 * kHalf, 2 * kHalf};
        // The same 0.5 is the crowd agents' radius and the fighters' circle below; change them
        // together, or paths will pass closer to the boxes than the bodies can.
        nav.agentRadius = 0.5f;
        for (int i = 0; i < 10; ++i) {
            // Two staggered rows: x runs -15, -12 and so on up to 12, while y is -8 for even i and
            // 8 for odd.
            const Vec2 at{-15.f + 3.f * static_cast<float>(i), (i % 2) ? 8.f : -8.f};
            b2BodyDef def;
            def.position.Set(at.x, at.y);
            b2PolygonShape box;
            // SetAsBox takes half sizes, so this is a 2 by 2 box, matching the {2, 2} given to the
            // mesh.
            box.SetAsBox(1, 1);
            world_.CreateBody(&def)->CreateFixture(&box, 0);
            nav.obstacles.push_back(engine::NavObstacle::Box(at, {2, 2}));
        }
        // Orbs.
        for (int i = 0; i < 400; ++i) {
            // The orbs' bodies are static by default, and Box2D makes no contacts between static
            // bodies, so orbs that overlap each other or a box add no contact work.
            const Vec2 at = inside();
            b2BodyDef def;
            def.position.Set(at.x, at.y);
            b2CircleShape c;
            c.m_radius = 0.3f;
            b2FixtureDef f;
            f.shape = &c;
            f.isSensor = true;
            world_.CreateBody(&def)->CreateFixture(&f);
        }
        // The crowd on a mesh of the same arena.
        nav_ = &engine::NavMesh::Of(eng_);
        nav_->Build("Direct", nav);
        // Detour's crowd takes a non-const mesh, while the engine hands out a const one.
        dtNavMesh* mesh = const_cast<dtNavMesh*>(nav_->Mesh()->Detour());
        crowd_.reset(dtAllocCrowd());
        // The first argument is the most agents the crowd can hold; it must cover the ten added
        // below, as addAgent returns -1 once the slots run out.
        crowd_->init(engine::NavCrowd::kInitialCapacity, engine::CrowdMaxAgentRadius(0.5f), mesh);
        // Has to follow init, which fills in Detour's default avoidance settings and would
        // overwrite these.
        engine::ConfigureCrowdAvoidance(*crowd_);
        const dtCrowdAgentParams params =
            engine::MakeCrowdAgentParams(0.5f, 2.f, 8.f, 3.5f, engine::ObstacleAvoidanceType::High);
        for (int i = 0; i < 10; ++i) {
            // A random point may lie inside a box, so it is moved to the nearest place on the mesh
            // before an agent stands there.
            const Vec2 at = Nearest(inside());
            // Detour's ground plane is x and z with y up, so the 2D y goes into the third number.
            // The same swap is made wherever points or velocities cross over.
            const float p[3] = {at.x, 0, at.y};
            // The returned index is not kept: a fresh crowd hands out slots from 0, so agent i and
            // fighters_[i] are the same fighter. Frame relies on that.
            crowd_->addAgent(p, &params);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(at.x, at.y);
            b2Body* body = world_.CreateBody(&def);
            b2CircleShape c;
            c.m_radius = 0.5f;
            body->CreateFixture(&c, 1);
            b2CircleShape hp;
            hp.m_radius = 0.6f;
            b2FixtureDef sensor;
            sensor.shape = &hp;
            sensor.isSensor = true;
            // The sensor has no density, so the fighter's mass comes from the 0.5 circle alone.
            body->CreateFixture(&sensor);
            fighters_.push_back(body);
        }
        // Bullets.
        for (int i = 0; i < 30; ++i) {
            const Vec2 at = inside();
            const Vec2 v = rng.InsideUnitCircle().Normalized() * 25.f;
            b2BodyDef def;
            def.type = b2_dynamicBody;
            // At 25 units a second a bullet moves about 0.42 a step, twice its own width of 0.2.
            // This flag makes Box2D sweep it against moving bodies too, so it can't skip past a
            // fighter between steps.
            def.bullet = true;
            def.fixedRotation = true;
            def.position.Set(at.x, at.y);
            def.linearVelocity.Set(v.x, v.y);
            b2CircleShape c;
            c.m_radius = 0.1f;
            b2FixtureDef f;
            f.shape = &c;
            // Box2D uses the larger restitution of two touching fixtures and the geometric mean of
            // their frictions, so these values win over the walls' defaults and the bullets keep
            // bouncing instead of slowing down.
            f.restitution = 1;
            f.friction = 0;
            f.density = 1;
            world_.CreateBody(&def)->CreateFixture(&f);
        }
        world_.SetContactListener(&listener_);
        for (int i = 0; i < 10; ++i) {
            // Every fighter gets a goal at once, so the whole crowd is walking from the first
            // frames.
            Retarget(i, inside());
        }
        // Frame goes on from where the layout's draws stopped, which keeps the later goals
        // repeatable as well. The copy must come after the last use of rng.
        rng_ = rng;
    }

    void Frame() {
        // A new destination for one fighter every 12 frames (a bot decides every 1.5 s or so).
        if (++frame_ % 12 == 0) {
            // Frame 12 sends fighter 1, frame 24 fighter 2, and frame 120 wraps round to fighter
            // 0, so each one's turn comes every 120 frames.
            Retarget((frame_ / 12) % 10,
                     Vec2{rng_.Range(-kHalf + 2, kHalf - 2), rng_.Range(-kHalf + 2, kHalf - 2)});
        }
        crowd_->update(kDt, nullptr);
        for (int i = 0; i < 10; ++i) {
            const float* v = crowd_->getAgent(i)->vel;
            // The crowd decides the velocity and the physics moves the body with it, so the
            // crowd's update has to come before the world's step.
            fighters_[static_cast<size_t>(i)]->SetLinearVelocity(b2Vec2(v[0], v[2]));
        }
        world_.Step(kDt, 8, 3);
        // The events are gathered to pay for the callbacks, then dropped. clear() keeps the
        // vector's memory, so after a few frames recording them stops allocating.
        listener_.events.clear();
    }

private:
    static constexpr float kHalf = 20;
    // Box2D calls this during Step. The fixture pointers stay valid until Frame clears them,
    // because no body is destroyed while the scene runs.
    struct Listener final : b2ContactListener {
        std::vector<std::pair<b2Fixture*, b2Fixture*>> events;
        void BeginContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
        void EndContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
    };
    // Needs crowd_ to be set up, since it borrows the crowd's query and filter. When no polygon
    // lies within the search box ref stays 0, and the point comes back unchanged.
    Vec2 Nearest(Vec2 p) const {
        const float at[3] = {p.x, 0, p.y};
        float out[3];
        dtPolyRef ref = 0;
        crowd_->getNavMeshQuery()->findNearestPoly(at, crowd_->getQueryHalfExtents(), crowd_->getFilter(0),
                                                   &ref, out);
        return ref ? Vec2{out[0], out[2]} : p;
    }
    // Searches as Nearest does but also needs the polygon itself. With none in reach the fighter
    // keeps its old target. The request is just noted here; the path is worked out in later crowd
    // updates.
    void Retarget(int agent, Vec2 goal) {
        const float at[3] = {goal.x, 0, goal.y};
        float out[3];
        dtPolyRef ref = 0;
        crowd_->getNavMeshQuery()->findNearestPoly(at, crowd_->getQueryHalfExtents(), crowd_->getFilter(0),
                                                   &ref, out);
        if (ref) {
            crowd_->requestMoveTarget(agent, ref, out);
        }
    }

    // Declared first so that it is destroyed last: nav_ points into it, and the crowd walks on its
    // mesh.
    engine::Engine eng_; // only builds the mesh
    engine::NavMesh* nav_ = nullptr;
    b2World world_;
    Listener listener_;
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd_;
    // Owned by world_; the index is also the fighter's agent number in the crowd.
    std::vector<b2Body*> fighters_;
    engine::Random rng_{7};
    int frame_ = 0;
};

void BM_QuickMatchTick_Direct(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    DirectScene scene;
    // One simulated second off the clock, so that first paths, new contacts and growing buffers
    // are not timed.
    for (int i = 0; i < 60; ++i) {
        scene.Frame();
    }
    for (auto _ : state) {
        scene.Frame();
    }
}
BENCHMARK(BM_QuickMatchTick_Direct)->Unit(benchmark::kMicrosecond);

// ---- whole battles: simulated seconds per wall second ---------------------------------------------------

void BM_HeadlessBattles(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    uint64_t seed = 0;
    // Both are summed over all battles before dividing, so long battles weigh more than short
    // ones: 90 s and 60 s simulated in half a second each give 150.
    double simulated = 0, wall = 0;
    // Battles share their arenas' meshes, as --simulate's do.
    const auto navCache = std::make_shared<engine::NavMeshCache>();
    for (auto _ : state) {
        app::BattleSetup setup;
        setup.seed = ++seed;
        setup.settings = kSettings;
        setup.navCache = navCache;
        const auto t0 = std::chrono::steady_clock::now();
        app::HeadlessBattle battle(setup);
        const app::BattleReport report = battle.Run();
        // Covers building the battle and running it. Its destruction comes at the end of the
        // iteration, outside this sum but inside the benchmark's own time.
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!report.ok) {
            state.SkipWithError(report.error.c_str());
            return;
        }
        simulated += report.durationS;
    }
    state.counters["sim_s_per_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_HeadlessBattles)->Unit(benchmark::kMillisecond);

// ---- 100 seeded battles in one process: no error, steady memory -------------------------------------

double ResidentMB() {
    // The first two numbers in statm are the total and the resident size, both in pages: 25,600
    // resident pages of 4,096 bytes make 100 MB. If the file can't be opened or read, the result
    // is 0.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HundredBattlesMemory(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    for (auto _ : state) {
        // The first ten battles give caches and the allocator time to fill. Growth from then to
        // the hundredth is what would show memory being kept from battle to battle.
        double after10 = 0, after100 = 0;
        const auto navCache = std::make_shared<engine::NavMeshCache>();
        for (uint64_t seed = 1; seed <= 100; ++seed) {
            app::BattleSetup setup;
            setup.seed = seed;
            setup.settings = kSettings;
            setup.navCache = navCache;
            app::BattleReport report;
            {
                // The inner braces end the battle before memory is read; the report is declared
                // outside them because it is still needed.
                app::HeadlessBattle battle(setup);
                report = battle.Run();
            }
            if (!report.ok) {
                state.SkipWithError(("seed " + std::to_string(seed) + ": " + report.error).c_str());
                return;
            }
            if (seed == 10) {
                after10 = ResidentMB();
            }
        }
        after100 = ResidentMB();
        state.counters["rss_after_10_MB"] = after10;
        state.counters["rss_after_100_MB"] = after100;
    }
}
// One iteration is already a hundred battles, so the library must not pick a higher count by
// itself.
BENCHMARK(BM_HundredBattlesMemory)->Unit(benchmark::kSecond)->Iterations(1);

// ---- stress: 100 fighters, ~1,000 projectiles ---------------------------------------------------------

void BM_Stress100Fighters1000Projectiles(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    constexpr int kFighters = 100;
    engine::EngineConfig config;
    config.seed = 3;
    engine::Engine eng(config);
    engine::AddFrameSystems(eng);
    engine::GameObject* cam = eng.CreateObject("Camera");
    cam->tag = engine::Camera::kMainTag;
    cam->AddComponent<engine::Camera>();
    auto* registry = eng.CreateObject("Configs")->AddComponent<Orb::Configs>();
    auto catalogue = std::make_shared<Orb::ProjectilesSO>();
    // Slow bullets that live 5 s (a range of 60 at 12 a second), two shots a second from each of the
    // 100 guns: ~1,000 in the air at once (the "projectiles" counter says how many).
    catalogue->AllProjectiles = {Orb::FProjectile{"Bullet", -1, 12, 60, 0, ""}};
    registry->AllProjectiles = catalogue;
    Orb::WeaponObjectsSO looks;
    // Leaves room above the thousand or so bullets expected in flight.
    looks.PoolSize = 1600;
    eng.CreateObject("Pool")->AddComponent<Lumo::TheObjectPool>(
        Orb::WeaponPoolObjects::Pools(*catalogue, looks));
    engine::Physics2D& physics = engine::Physics2D::Of(eng);
    const int movable = physics.layers().NameToLayer("Movable");
    const int healthLayer = physics.layers().NameToLayer("Health");
    Orb::FGun gun;
    gun.ID = "PISTOL";
    gun.Type = Orb::FGun::EType::RANGE;
    gun.FireCooldown = 0.5f;
    gun.Shots = {Orb::FShotData{.BulletUID = "Bullet"}};
    std::vector<Orb::CombatFirePower*> guns;
    std::vector<engine::GameObject*> roots;
    for (int i = 0; i < kFighters; ++i) {
        // Spreads the fighters evenly on a circle of radius 40, which puts neighbours about 2.5
        // units apart.
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kFighters;
        engine::GameObject* root = eng.CreateObject("Pawn");
        root->layer = movable;
        root->transform().SetPosition({40.f * std::cos(a), 40.f * std::sin(a), 0});
        auto* pawn = root->AddComponent<Orb::CombatPawn>();
        auto* move = root->AddComponent<Orb::CombatMovement2D>();
        auto* power = root->AddComponent<Orb::CombatFirePower>();
        engine::GameObject* hit = eng.CreateObject("HP", root);
        hit->layer = healthLayer;
        hit->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* hp = hit->AddComponent<Orb::Health>();
        pawn->FCPlayer->UID = i + 1;
        // Every fighter gets a team number of its own, so no two are on the same side.
        pawn->FCPlayer->TeamID = i + 1;
        pawn->Health = engine::MakeRef(hp);
        pawn->MoveComp = engine::MakeRef(move);
        pawn->FirePower = engine::MakeRef(power);
        hp->Owner = engine::MakeRef(pawn);
        hp->MaxHP = 1000000;
        hp->Revive();
        power->BeginPlay(engine::MakeRef(pawn), {gun}, {});
        guns.push_back(power);
        roots.push_back(root);
    }
    // A second pass, because a target can be a fighter created later. Each one tracks the fighter
    // across the circle: 70 follows (70 + 50) % 100 = 20.
    for (int i = 0; i < kFighters; ++i) {
        auto* move = roots[static_cast<size_t>(i)]->GetComponent<Orb::CombatMovement2D>();
        move->TrackMe = engine::MakeRef(roots[static_cast<size_t>((i + kFighters / 2) % kFighters)]);
        move->TrackEndTime = -1;
    }
    // Guns that are ready fire before the tick, so their new bullets are part of the tick that
    // follows. The timed frame includes this loop over the guns.
    const auto frame = [&] {
        for (Orb::CombatFirePower* power : guns) {
            if (power->CanFire) {
                power->Fire(0);
            }
        }
        eng.Tick(kDt);
    };
    // 240 ticks are 4 s, in which a hundred guns at two shots a second fire about 800 bullets, so
    // timing starts with the air already full.
    for (int i = 0; i < 240; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    int flying = 0;
    // A count taken once after the last tick, not an average. Empty entries in the list are
    // skipped, and at() throws if no pool is named "Bullet".
    for (const auto& p : Lumo::TheObjectPool::I()->PoolDict.at("Bullet")->ObjectsInUse) {
        flying += p ? 1 : 0;
    }
    state.counters["projectiles"] = flying;
}
BENCHMARK(BM_Stress100Fighters1000Projectiles)->Unit(benchmark::kMillisecond);

// ---- start-up and saving ---------------------------------------------------------------------------------

void BM_StartUpToLobby(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    uint64_t seed = 0;
    for (auto _ : state) {
        app::BattleSetup setup;
        setup.seed = ++seed;
        // Held by pointer so that it can be destroyed while the timer is paused; a local object
        // would end inside the timed part.
        auto battle = std::make_unique<app::HeadlessBattle>(setup);
        if (!battle->Boot()) {
            state.SkipWithError(battle->Report().error.c_str());
            return;
        }
        state.PauseTiming(); // the engine's end is not start-up
        battle.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToLobby)->Unit(benchmark::kMillisecond);

void BM_SaveEveryRecord(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    // A real store on disk, as the player's: every save is one SQLite transaction.
    char folder[] = "/tmp/orb-bench-save-XXXXXX";
    // mkdtemp writes the real name over the X's, so folder has to be a writable array and not a
    // pointer to a literal.
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    app::BattleSetup setup;
    setup.dataDir = folder;
    app::HeadlessBattle battle(setup);
    if (!battle.Boot()) {
        state.SkipWithError(battle.Report().error.c_str());
        return;
    }
    for (auto _ : state) {
        // A static call that doesn't name the battle, which must still stay alive until the loop
        // is over because its boot set up what is saved.
        Orb::OrbGameInstance::Save();
    }
    std::error_code ec;
    // The error_code overload reports a failed delete instead of throwing, so it can't bring down
    // the remaining benchmarks.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveEveryRecord)->Unit(benchmark::kMicrosecond);

// ---- a rendered battle frame ----------------------------------------------------------------------------

// The game opens one window for its whole life, and so does this benchmark: every run of it draws
// into the same window, whose caches (pictures, labels) carry over as they do from battle to battle.
// Opening a GL context loads the driver (under Xvfb, Mesa's llvmpipe with LLVM), which is most of
// what a rendered frame adds to the process's memory; the table shows that share on its own.
struct BenchWindow {
    std::unique_ptr<app::SdlFrontEnd> front;
    double rssBeforeMB = 0, rssOpenMB = 0, rssFirstFrameMB = 0; // opening the window, its first frame
};

// Built on the first call and kept until the program exits. An empty front means that no window
// has been opened yet.
BenchWindow& SharedWindow() {
    static BenchWindow window;
    return window;
}

void BM_RenderedBattleFrame(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    app::BattleSetup setup;
    setup.settings = kSettings;
    app::HeadlessBattle battle(setup);
    if (!battle.Boot() || !battle.StartBattle()) {
        state.SkipWithError(battle.Report().error.c_str());
        return;
    }
    BenchWindow& window = SharedWindow();
    // True for the first run alone. Later runs reuse the window and report the memory figures that
    // run stored.
    const bool opening = !window.front;
    if (opening) {
        window.rssBeforeMB = ResidentMB();
        app::SdlFrontEndConfig config;
        config.width = 720;
        config.height = 1280;
        config.vsync = false; // the frame's cost, not the display's refresh
        window.front = std::make_unique<app::SdlFrontEnd>(config);
        window.rssOpenMB = ResidentMB();
    }
    app::SdlFrontEnd& front = *window.front;
    // A window that failed to open stays in front, so later runs stop here with the same error
    // instead of trying again.
    if (!front.Ok()) {
        state.SkipWithError(("no window (run under xvfb-run): " + front.Error()).c_str());
        return;
    }
    auto sprites = std::make_shared<app::SpriteSource>(battle.Engine());
    // The callback shares ownership of the sprite source, so it must be cleared before this battle
    // ends, or the window would go on holding it.
    front.resolveSprite = [sprites](const std::string& address) { return sprites->Lookup(address); };
    for (int i = 0; i < 60; ++i) {
        battle.Step();
    }
    if (opening) {
        front.Present(battle.Engine());
        window.rssFirstFrameMB = ResidentMB();
    }
    // An empty value counts as not set.
    if (const char* shot = std::getenv("ORB_BENCH_SCREENSHOT"); shot && *shot) {
        // What the benchmark draws, the same frame every time: the seeded battle 400 frames on.
        for (int i = 0; i < 400; ++i) {
            engine::InputFrame input;
            // Handles the window's pending events as a real frame would. The input it collects is
            // not passed on, so it can't change the battle.
            front.Poll(battle.Engine(), input);
            battle.Step();
            // Just the last of the 400 frames gets a file name; the others pass an empty path.
            front.Present(battle.Engine(), i == 399 ? std::filesystem::path(shot) : std::filesystem::path());
        }
        front.resolveSprite = nullptr;
        // Google Benchmark treats a return without running the loop as an error unless the run is
        // marked as skipped.
        state.SkipWithError("ORB_BENCH_SCREENSHOT is set: saved the frame, timed nothing");
        return;
    }
    for (auto _ : state) {
        engine::InputFrame input;
        front.Poll(battle.Engine(), input);
        // Once the battle is over the frames go on without a step, so the remaining iterations
        // time the drawing of its final scene.
        if (!battle.Ended()) {
            battle.Step();
        }
        front.Present(battle.Engine());
    }
    front.resolveSprite = nullptr; // its sprite source belongs to this battle's engine
    state.counters["window_open_MB"] = window.rssOpenMB - window.rssBeforeMB;
    state.counters["first_frame_MB"] = window.rssFirstFrameMB - window.rssOpenMB;
}
BENCHMARK(BM_RenderedBattleFrame)->Unit(benchmark::kMillisecond);

// ---- the table
// ---------------------------------------------------------------------------------------------

// Medians (or single runs) by benchmark, printed beside their anchors once everything ran.
class AnchorReporter final : public benchmark::ConsoleReporter {
public:
    // Single runs arrive before their aggregates, and each result overwrites the one before, so
    // the median wins when there are repetitions and the last single run stands when there are
    // none. Mean, deviation and the like are passed over.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            // The bare function name, without suffixes such as "/iterations:1", so PrintTable can
            // look it up as it is written in the code.
            const std::string& name = run.run_name.function_name;
            Result& r = results_[name];
            r.us = run.GetAdjustedRealTime() * Scale(run.time_unit);
            for (const auto& [key, counter] : run.counters) {
                r.counters[key] = counter.value;
            }
        }
    }
    // A row whose benchmark was filtered out is left out. The lookups return nothing in that case,
    // and never add an entry to results_.
    void PrintTable() const {
        std::printf("\n%-40s %14s %14s %8s  %s\n", "figure", "measured", "anchor", "ratio", "goal");
        const auto time = [&](const char* name) -> std::optional<double> {
            auto it = results_.find(name);
            return it == results_.end() ? std::nullopt : std::optional<double>(it->second.us);
        };
        const auto counter = [&](const char* name, const char* key) -> std::optional<double> {
            auto it = results_.find(name);
            if (it == results_.end() || !it->second.counters.count(key)) {
                return std::nullopt;
            }
            return it->second.counters.at(key);
        };
        const auto row = [](const char* what, std::optional<double> measured, double anchor, const char* unit,
                            const char* goal) {
            if (!measured) {
                return;
            }
            // The ratio is measured over anchor. For times and memory lower is better, but for
            // simulated seconds higher is: 300 against 150 prints 2.00 and meets its goal.
            std::printf("%-40s %11.1f %-2s %11.1f %-2s %8.2f  %s\n", what, *measured, unit, anchor, unit,
                        anchor > 0 ? *measured / anchor : 0, goal);
        };
        // The one time whose anchor is measured too, so both benchmarks must have run.
        if (auto game = time("BM_QuickMatchTick_Game"), direct = time("BM_QuickMatchTick_Direct");
            game && direct) {
            row("quick match tick vs Box2D+Detour", game, *direct, "us", "ratio <= 1.5");
        }
        row("simulated s per wall s", counter("BM_HeadlessBattles", "sim_s_per_s"), 150, "x", "ratio >= 1");
        if (auto stress = time("BM_Stress100Fighters1000Projectiles")) {
            // Stored times are in microseconds, so 3,200 becomes 3.2 ms, a ratio of 0.80 against
            // 4.
            row("100 fighters, 1000 projectiles tick", *stress / 1000, 4, "ms", "ratio <= 1");
        }
        if (auto boot = time("BM_StartUpToLobby")) {
            row("start-up to the lobby", *boot / 1000, 250, "ms", "ratio <= 1");
        }
        row("OrbGameInstance::Save", time("BM_SaveEveryRecord"), 1000, "us", "ratio <= 1");
        if (auto frame = time("BM_RenderedBattleFrame")) {
            row("rendered battle frame 720x1280", *frame / 1000, 8, "ms", "ratio <= 1");
        }
        if (auto a = counter("BM_HundredBattlesMemory", "rss_after_10_MB"),
            b = counter("BM_HundredBattlesMemory", "rss_after_100_MB");
            a && b) {
            row("RSS after battle 100 vs battle 10", b, *a, "MB", "ratio ~ 1 (steady)");
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in kilobytes, so 153,600 is 150 MB. It is the peak of the whole
        // process, so it depends on which benchmarks were chosen to run.
        row("peak memory (whole run)", static_cast<double>(usage.ru_maxrss) / 1024.0, 150, "MB",
            "ratio <= 1");
        if (auto open = counter("BM_RenderedBattleFrame", "window_open_MB"),
            first = counter("BM_RenderedBattleFrame", "first_frame_MB");
            open && first) {
            std::printf(
                "  (the peak resident set of this whole process, VmHWM. Opening the 720x1280 window took\n"
                "   %.1f MB: SDL and the GL driver, under Xvfb Mesa's llvmpipe with LLVM; its first frame\n"
                "   %.1f MB more: the driver's compiled shaders and the pictures rasterised for it)\n",
                *open, *first);
        }
    }

private:
    struct Result {
        double us = 0;
        std::map<std::string, double> counters;
    };
    // The factor that turns a time in the given unit into microseconds; the default case is
    // microseconds themselves.
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1e3;
        case benchmark::kSecond:
            return 1e6;
        default:
            return 1;
        }
    }
    std::map<std::string, Result> results_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistake, and the
    // program stops before spending time on a run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    AnchorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must come after the run, since the reporter's records are filled while the benchmarks
    // execute.
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
