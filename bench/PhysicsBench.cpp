// One fixed physics step of a battle-sized scene, through our layer and through Box2D directly, and the
// ratio of the two. The scene: an arena of 40 x 40 walled by an edge loop with ten box obstacles,
// fighters (dynamic circles with a health trigger), 400 orb triggers and projectiles (small fast
// bullets bouncing around). Both sides get the same bodies, the same layer filtering and a listener
// that records every begin and end.
//
//   orb_physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Draws one random Scene, builds it twice, as an OurWorld and a RawWorld, and times each with the
// same template code. StepScene relies on both worlds offering the same set of members (Step,
// FlyShots, Inside, Contacts, TreeHeight, TreeQuality), so a change to one has to be mirrored in
// the other. The ray benchmarks reuse the scene and the worlds but time only casts. In main,
// RatioReporter collects the times while the benchmarks run, pairs them by the suffix of the
// function name and prints the ratios once all runs are done.
constexpr float kHalf = 20;
constexpr int kOrbs = 400;
constexpr float kDt = 1.f / 60.f;
// One simulated second (60 steps of 1/60 s) that runs before the timed loop, so building the first
// contacts is not part of the measurement.
constexpr int kWarmUpSteps = 60;

struct Spawn {
    Vec2 at;
    Vec2 velocity;
};

// The same scene for both sides, drawn from one seed.
struct Scene {
    std::vector<Vec2> obstacles;
    std::vector<Spawn> fighters;
    std::vector<Vec2> orbs;
    std::vector<Spawn> projectiles;

    // One generator feeds every draw in sequence, so the order of these loops is part of the
    // scene: an extra draw, or a different fighter count, shifts every orb and projectile after
    // it. Both sides stay equal because they construct their Scene from the same two arguments.
    Scene(int fighterCount, int projectileCount) {
        Random rng(42);
        // Keeps spawn points in [-19, 19], clear of the walls for the largest circle (radius 0.6),
        // though not clear of the obstacles. Braced initialisers are evaluated left to right, so x
        // is drawn before y.
        auto inside = [&] {
            return Vec2{rng.Range(-kHalf + 1, kHalf - 1), rng.Range(-kHalf + 1, kHalf - 1)};
        };
        // Two staggered rows 3 units apart in x: i = 0 gives (-15, -8), i = 1 gives (-12, 8) and i
        // = 9 gives (12, 8).
        for (int i = 0; i < 10; ++i) {
            obstacles.push_back({-15.f + 3.f * float(i), (i % 2) ? 8.f : -8.f});
        }
        for (int i = 0; i < fighterCount; ++i) {
            fighters.push_back({inside(), rng.InsideUnitCircle() * 4.f});
        }
        for (int i = 0; i < kOrbs; ++i) {
            orbs.push_back(inside());
        }
        for (int i = 0; i < projectileCount; ++i) {
            Vec2 dir = rng.InsideUnitCircle();
            // Normalising gives the shots one speed: 25 units/s is about 0.42 units per step, over
            // four times the shot's 0.1 radius, which is why both worlds mark them as bullets.
            projectiles.push_back({inside(), dir.Normalized() * 25.f});
        }
    }
};

// ---- our layer -----------------------------------------------------------------------------------

struct OurWorld {
    Engine eng;
    // Initialised from eng, so it must stay declared after it: members are constructed in
    // declaration order.
    Physics2D& physics = Physics2D::Of(engine::AddFrameSystems(eng));

    explicit OurWorld(const Scene& s) {
        auto& layers = physics.layers();
        int obstacle = layers.NameToLayer("Obstacle");
        int movable = layers.NameToLayer("Movable");
        int health = layers.NameToLayer("Health");
        int pickup = layers.NameToLayer("Pickup");
        int projectile = layers.NameToLayer("Projectile");

        GameObject* walls = eng.CreateObject("Walls");
        walls->layer = obstacle;
        walls->AddComponent<EdgeCollider2D>()->SetPoints(
            {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}}, true);
        for (Vec2 at : s.obstacles) {
            GameObject* g = eng.CreateObject("Obstacle");
            g->layer = obstacle;
            g->transform().SetPosition(Vec3(at));
            // Full size here, while SetAsBox in RawWorld takes half extents; {2, 2} and (1, 1)
            // describe the same box.
            g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        }
        for (const Spawn& f : s.fighters) {
            GameObject* g = eng.CreateObject("Fighter");
            g->layer = movable;
            g->transform().SetPosition(Vec3(f.at));
            auto* body = g->AddComponent<Rigidbody2D>();
            bodies.push_back(body);
            body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            g->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
            body->SetVelocity(f.velocity);
            // The trigger sits on a child because an object has a single layer and the fighter's
            // own is already Movable. RawWorld expresses the same thing as a second fixture on the
            // fighter's body.
            GameObject* hp = eng.CreateObject("HP", g);
            hp->layer = health;
            auto* trigger = hp->AddComponent<CircleCollider2D>();
            trigger->SetRadius(0.6f);
            trigger->SetIsTrigger(true);
        }
        for (Vec2 at : s.orbs) {
            GameObject* g = eng.CreateObject("Orb");
            g->layer = pickup;
            g->transform().SetPosition(Vec3(at));
            auto* c = g->AddComponent<CircleCollider2D>();
            c->SetRadius(0.3f);
            c->SetIsTrigger(true);
        }
        for (const Spawn& p : s.projectiles) {
            GameObject* g = eng.CreateObject("Projectile");
            g->layer = projectile;
            g->transform().SetPosition(Vec3(p.at));
            auto* body = g->AddComponent<Rigidbody2D>();
            bodies.push_back(body);
            shots.push_back(&g->transform());
            body->SetBullet(true);
            body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
            auto* c = g->AddComponent<CircleCollider2D>();
            c->SetRadius(0.1f);
            // Full bounce without friction, so shots keep their speed off the walls; RawWorld sets
            // the matching restitution and friction.
            c->SetBounciness(1);
            c->SetFriction(0);
            body->SetVelocity(p.velocity);
        }
    }
    // Steps the physics system directly instead of ticking the engine, so the other frame systems
    // are not in the measured time.
    void Step() { physics.OnFixedStep(eng, kDt); }
    // Bodies still inside the walls: both sides must simulate the same battle.
    int Inside() const {
        // Each comparison adds 0 or 1. Only fighters and projectiles are in bodies, so the count
        // is at most their sum: 40 for 10 fighters and 30 projectiles.
        int n = 0;
        for (const Rigidbody2D* b : bodies) {
            n += std::fabs(b->position().x) < kHalf && std::fabs(b->position().y) < kHalf;
        }
        return n;
    }
    // The game's way: projectiles flown by their own code through the transform.
    void FlyShots(std::vector<Spawn>& state) {
        // On the first call the shots lose their spawn velocity; otherwise the solver would move
        // them on top of the positions written below. bodies also holds the fighters, which must
        // keep moving, hence the bullet test.
        if (!stopped) {
            for (Rigidbody2D* b : bodies) {
                if (b->isBullet()) {
                    b->SetVelocity({});
                }
            }
            stopped = true;
        }
        // Entry i of state drives shot i. Both follow the order of Scene::projectiles, so state
        // must keep that order and be no shorter than shots.
        for (size_t i = 0; i < shots.size(); ++i) {
            shots[i]->SetPosition(Vec3(state[i].at));
        }
    }
    std::vector<Transform*> shots;
    bool stopped = false;
    int Contacts() const { return int(physics.contactCount()); }
    int TreeHeight() const { return physics.box2d().GetTreeHeight(); }
    float TreeQuality() const { return physics.box2d().GetTreeQuality(); }
    std::vector<Rigidbody2D*> bodies;
};

// ---- Box2D directly ------------------------------------------------------------------------------

enum Category : uint16 {
    // One bit per category, so that MaskOf can combine them.
    kObstacle = 1,
    kMovable = 2,
    kHealth = 4,
    kPickup = 8,
    kProjectile = 16,
};
// The same matrix as content/physics/Layers.json for these layers.
uint16 MaskOf(uint16 category) {
    // Box2D lets two fixtures touch only if each one's mask accepts the other's category, so the
    // table has to stay symmetric. Orbs and projectiles ignore each other, as do two projectiles;
    // the default case serves Movable and Health, which meet everything.
    switch (category) {
    case kObstacle:
        return kMovable | kHealth | kProjectile;
    case kPickup:
        return kMovable | kHealth;
    case kProjectile:
        return kObstacle | kMovable | kHealth;
    default:
        return kObstacle | kMovable | kHealth | kPickup | kProjectile;
    }
}

// Events hold plain fixture pointers and are meant to live for one step only: RawWorld::Step
// clears them.
struct RecordingListener final : b2ContactListener {
    struct Event {
        b2Fixture* a;
        b2Fixture* b;
        bool begin;
    };
    std::vector<Event> events;
    void BeginContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), true}); }
    void EndContact(b2Contact* c) override { events.push_back({c->GetFixtureA(), c->GetFixtureB(), false}); }
};

struct RawWorld {
    b2World world{b2Vec2(0, 0)};
    RecordingListener listener;

    // The definition keeps only the address of shape, so the caller's shape must live until
    // CreateFixture, which makes its own copy.
    static b2FixtureDef Def(const b2Shape& shape, uint16 category, bool sensor) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        // Applies to sensors too, and Box2D counts their mass: a fighter weighs pi * (0.25 +
        // 0.36), about 1.92, from its solid circle and its health circle together.
        def.density = 1; // our colliders' defaults
        def.friction = 0.4f;
        def.filter.categoryBits = category;
        def.filter.maskBits = MaskOf(category);
        return def;
    }

    explicit RawWorld(const Scene& s) {
        // Sleeping bodies would drop out of the solver and make later steps cheaper than earlier
        // ones.
        world.SetAllowSleeping(false);
        world.SetContactListener(&listener);
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        b2Vec2 corners[] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
        for (int i = 0; i < 4; ++i) {
            b2EdgeShape edge;
            // The modulo closes the loop: edge 3 runs from corner 3 back to corner 0.
            edge.SetTwoSided(corners[i], corners[(i + 1) % 4]);
            b2FixtureDef def = Def(edge, kObstacle, false);
            walls->CreateFixture(&def);
        }
        for (Vec2 at : s.obstacles) {
            b2BodyDef bd;
            bd.position = {at.x, at.y};
            b2PolygonShape box;
            box.SetAsBox(1, 1);
            b2FixtureDef def = Def(box, kObstacle, false);
            world.CreateBody(&bd)->CreateFixture(&def);
        }
        for (const Spawn& f : s.fighters) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = {f.at.x, f.at.y};
            bd.fixedRotation = true;
            bd.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape solid;
            solid.m_radius = 0.5f;
            b2FixtureDef def = Def(solid, kMovable, false);
            def.density = 1;
            def.friction = 0.4f;
            body->CreateFixture(&def);
            b2CircleShape hp;
            hp.m_radius = 0.6f;
            b2FixtureDef hpDef = Def(hp, kHealth, true);
            // Fixtures of one body never collide with each other, so the health circle does not
            // report the solid circle it surrounds.
            body->CreateFixture(&hpDef);
            body->SetLinearVelocity({f.velocity.x, f.velocity.y});
        }
        for (Vec2 at : s.orbs) {
            b2BodyDef bd;
            bd.position = {at.x, at.y};
            b2CircleShape c;
            c.m_radius = 0.3f;
            b2FixtureDef def = Def(c, kPickup, true);
            world.CreateBody(&bd)->CreateFixture(&def);
        }
        for (const Spawn& p : s.projectiles) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = {p.at.x, p.at.y};
            bd.bullet = true;
            bd.fixedRotation = true;
            bd.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&bd);
            shots.push_back(body);
            b2CircleShape c;
            c.m_radius = 0.1f;
            b2FixtureDef def = Def(c, kProjectile, false);
            def.density = 1;
            def.restitution = 1;
            def.friction = 0;
            body->CreateFixture(&def);
            body->SetLinearVelocity({p.velocity.x, p.velocity.y});
        }
    }
    void Step() {
        world.Step(kDt, physics_settings::kVelocityIterations, physics_settings::kPositionIterations);
        // Keeps the recorded events observable, so the optimiser cannot drop the recording.
        // Clearing the vector keeps its capacity, so later steps seldom allocate.
        benchmark::DoNotOptimize(listener.events.data());
        listener.events.clear();
    }
    void FlyShots(std::vector<Spawn>& state) {
        for (size_t i = 0; i < shots.size(); ++i) {
            if (!stopped) {
                shots[i]->SetLinearVelocity({0, 0});
            }
            shots[i]->SetTransform({state[i].at.x, state[i].at.y}, 0);
        }
        // Set after the loop, not inside it, or only the first shot would have its velocity
        // zeroed.
        stopped = true;
    }
    std::vector<b2Body*> shots;
    bool stopped = false;
    // Box2D also counts pairs whose bounding boxes overlap without the shapes touching.
    int Contacts() { return world.GetContactCount(); }
    int TreeHeight() const { return world.GetTreeHeight(); }
    float TreeQuality() const { return world.GetTreeQuality(); }
    int Inside() {
        int n = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            // The list holds every body in the world, so the type test leaves out the walls,
            // obstacles and 400 static orbs.
            n += b->GetType() == b2_dynamicBody && std::fabs(b->GetPosition().x) < kHalf &&
                 std::fabs(b->GetPosition().y) < kHalf;
        }
        return n;
    }
};

// Straight flight with a bounce off the arena's edge, as projectile code would do it.
void Advance(std::vector<Spawn>& shots) {
    for (Spawn& s : shots) {
        // Moves first, then turns around past 19.5 without clamping. A shot at x = 19.4 flying
        // right at 25 reaches about 19.82, flips, and is back at 19.4 a step later. The overshoot
        // is at most 0.42, so shots stay within kHalf and still count as inside.
        s.at += s.velocity * kDt;
        if (std::fabs(s.at.x) > kHalf - 0.5f) {
            s.velocity.x = -s.velocity.x;
        }
        if (std::fabs(s.at.y) > kHalf - 0.5f) {
            s.velocity.y = -s.velocity.y;
        }
    }
}

template <class World, bool kGameMovesShots = false> void StepScene(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    World world(scene);
    // A copy, because Advance rewrites positions and velocities as the run goes on.
    std::vector<Spawn> shots = scene.projectiles;
    auto step = [&] {
        if constexpr (kGameMovesShots) {
            // Part of the timed step on both sides, so its cost is in both times.
            Advance(shots);
            world.FlyShots(shots);
        }
        world.Step();
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
    // Snapshots of the final state. The library picks the number of iterations, so two runs may be
    // read at different simulated times.
    state.counters["inside"] = world.Inside();
    state.counters["contacts"] = world.Contacts();
    state.counters["tree"] = world.TreeHeight();
    state.counters["quality"] = world.TreeQuality();
}

// The part after the last underscore, Ours or Box2D, is what RatioReporter uses to pair the two
// sides, so the names must keep it.
void BM_PhysicsStep_Ours(benchmark::State& state) {
    StepScene<OurWorld>(state);
}
void BM_PhysicsStep_Box2D(benchmark::State& state) {
    StepScene<RawWorld>(state);
}

// Projectiles moved by the game through transforms (teleports) instead of by velocity.
void BM_PhysicsStepShotsMovedByGame_Ours(benchmark::State& state) {
    StepScene<OurWorld, true>(state);
}
void BM_PhysicsStepShotsMovedByGame_Box2D(benchmark::State& state) {
    StepScene<RawWorld, true>(state);
}

void SceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"fighters", "projectiles"});
    // Four scenes for each benchmark, from 10 fighters with 30 projectiles up to 100 with 1000.
    for (int fighters : {10, 100}) {
        for (int projectiles : {30, 1000}) {
            b->Args({fighters, projectiles});
        }
    }
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PhysicsStep_Ours)->Apply(SceneArgs);
BENCHMARK(BM_PhysicsStep_Box2D)->Apply(SceneArgs);
BENCHMARK(BM_PhysicsStepShotsMovedByGame_Ours)->Apply(SceneArgs);
BENCHMARK(BM_PhysicsStepShotsMovedByGame_Box2D)->Apply(SceneArgs);

// A frame's worth of movement rays (one per fighter, against the obstacles, nearest hit only).
std::vector<std::pair<Vec2, Vec2>> Rays(const Scene& scene) {
    std::vector<std::pair<Vec2, Vec2>> rays;
    // A generator of its own with a fixed seed, so both ray benchmarks cast identical rays. They
    // start at the fighters' spawn points, not where the step before the timing has moved them.
    Random rng(7);
    for (const Spawn& f : scene.fighters) {
        rays.push_back({f.at, rng.InsideUnitCircle().Normalized()});
    }
    return rays;
}

void BM_Raycast_Ours(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    OurWorld world(scene);
    world.Step();
    uint32_t obstacles = world.physics.layers().GetMask({"Obstacle"});
    auto rays = Rays(scene);
    for (auto _ : state) {
        for (const auto& [from, dir] : rays) {
            benchmark::DoNotOptimize(world.physics.Raycast(from, dir, 30, obstacles));
        }
    }
    state.counters["quality"] = world.TreeQuality();
}

void BM_Raycast_Box2D(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RawWorld world(scene);
    world.Step();
    auto rays = Rays(scene);
    struct Closest final : b2RayCastCallback {
        b2Fixture* hit = nullptr;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            if (!(f->GetFilterData().categoryBits & kObstacle)) {
                // Tells Box2D to ignore this fixture and go on with the ray unchanged.
                return -1;
            }
            hit = f;
            point = p;
            normal = n;
            // Clips the ray to this hit, so only nearer fixtures are reported afterwards and the
            // last one stored is the nearest. After a hit at 0.6 of the 30 units, the search goes
            // on over the first 18.
            return fraction;
        }
    };
    for (auto _ : state) {
        for (const auto& [from, dir] : rays) {
            // A new callback for each ray, since hit stays null on a miss and would otherwise keep
            // the previous ray's fixture.
            Closest cb;
            b2Vec2 a{from.x, from.y};
            world.world.RayCast(&cb, a, a + 30.f * b2Vec2{dir.x, dir.y});
            benchmark::DoNotOptimize(cb.hit);
        }
    }
    state.counters["quality"] = world.TreeQuality();
}
BENCHMARK(BM_Raycast_Ours)->Apply(SceneArgs);
BENCHMARK(BM_Raycast_Box2D)->Apply(SceneArgs);

// Collects the medians (or the single runs) so main can print ours beside Box2D's.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean and the
            // deviation; of those only the median is kept. Single runs pass through, and a later
            // value for the same row and column replaces the earlier one.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            // "BM_PhysicsStep_Ours" -> row "BM_PhysicsStep/<args>", column "Ours".
            const std::string& name = run.run_name.function_name;
            // Cuts at the last underscore because the names contain others, as in BM_Raycast_Ours.
            size_t cut = name.rfind('_');
            std::string row = name.substr(0, cut) + "/" + run.run_name.args;
            // The time comes in the benchmark's own unit, so the "us" headings hold only while
            // SceneArgs sets microseconds.
            times_[row][name.substr(cut + 1)] = run.GetAdjustedRealTime();
        }
    }
    void PrintRatios() const {
        std::printf("\n%-52s %12s %12s %8s\n", "scene", "ours (us)", "Box2D (us)", "ratio");
        for (const auto& [key, byName] : times_) {
            auto ours = byName.find("Ours");
            auto theirs = byName.find("Box2D");
            // A filter on the command line can leave a scene with one side only, which has no
            // ratio to print.
            if (ours == byName.end() || theirs == byName.end()) {
                continue;
            }
            std::printf("%-62s %12.1f %12.1f %8.2f\n", key.c_str(), ours->second, theirs->second,
                        ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever is left is a mistyped or foreign
    // argument and nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
