// Navigation on an arena of a battle's size (60 x 60 with 15 obstacles): crowds of 10 and 100 agents
// walking to random points, SamplePosition, a path query and the mesh build. Each scene runs through
// the engine and, in the same iterations, through Detour directly with the same mesh and set-up, so
// the two are timed side by side on the same machine load. The reported time is ours; the counters
// give Detour's time and the ratio ours / Detour.
//
//   orb_bench --benchmark_filter=Nav --benchmark_repetitions=5 --benchmark_report_aggregates_only

#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::NavBuildInput;
using engine::NavObstacle;
using engine::Vec2;
using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.f / 60.f;
constexpr float kRadius = 0.5f;

NavBuildInput BattleArena() {
    NavBuildInput in;
    in.bounds = {-30, -30, 60, 60};
    in.agentRadius = kRadius;
    // Rocks and pillars in three staggered rows of five.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            Vec2 c{-20.f + 10.f * static_cast<float>(col) + (row % 2 ? 5.f : 0.f),
                   -18.f + 18.f * static_cast<float>(row)};
            if ((row + col) % 2 == 0) {
                in.obstacles.push_back(
                    NavObstacle::Box(c, {3.f + static_cast<float>(col % 3), 2.f + static_cast<float>(row)}));
            } else {
                in.obstacles.push_back(NavObstacle::Circle(c, 1.5f + 0.5f * static_cast<float>(col % 2)));
            }
        }
    }
    return in;
}

// Random points over the arena (some land in obstacles or just outside, as a game's would).
std::vector<Vec2> RandomPoints(uint64_t seed, size_t count) {
    engine::Random random(seed);
    std::vector<Vec2> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back({random.Range(-31.f, 31.f), random.Range(-31.f, 31.f)});
    }
    return out;
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Report(benchmark::State& state, double ours, double theirs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["detour_us"] = benchmark::Counter(theirs / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(theirs > 0 ? ours / theirs : 0);
}

struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct DetourCrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Detour's own query on the same mesh, used as a Detour user would.
class RawQuery {
public:
    explicit RawQuery(const dtNavMesh* mesh) : query_(dtAllocNavMeshQuery()) { query_->init(mesh, 2048); }
    bool Sample(Vec2 p, float maxDistance, float out[3]) const {
        const float center[3] = {p.x, 0, p.y};
        const float half[3] = {maxDistance, 1, maxDistance};
        dtPolyRef ref = 0;
        query_->findNearestPoly(center, half, &filter_, &ref, out);
        return ref && std::hypot(out[0] - center[0], out[2] - center[2]) <= maxDistance;
    }
    int Path(Vec2 a, Vec2 b, float* corners, int maxCorners) const {
        const float pa[3] = {a.x, 0, a.y}, pb[3] = {b.x, 0, b.y};
        const float half[3] = {1.4f, 1, 1.4f};
        dtPolyRef ra = 0, rb = 0;
        float sa[3], sb[3];
        query_->findNearestPoly(pa, half, &filter_, &ra, sa);
        query_->findNearestPoly(pb, half, &filter_, &rb, sb);
        if (!ra || !rb) {
            return 0;
        }
        dtPolyRef polys[256];
        int n = 0;
        query_->findPath(ra, rb, sa, sb, &filter_, polys, &n, 256);
        if (n == 0) {
            return 0;
        }
        if (polys[n - 1] != rb) {
            query_->closestPointOnPoly(polys[n - 1], sb, sb, nullptr);
        }
        int count = 0;
        query_->findStraightPath(sa, sb, polys, n, corners, nullptr, nullptr, &count, maxCorners);
        return count;
    }

private:
    std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query_;
    dtQueryFilter filter_;
};

// One world driven two ways: our engine with agents, and a bare Detour crowd, fed the same starts
// and destinations.
class CrowdScene {
public:
    explicit CrowdScene(int agents) : count_(agents) {
        engine::Log::SetPrinting(false);
        nav_ = &engine::NavMesh::Of(engine::AddFrameSystems(eng_));
        nav_->Build("Bench", BattleArena());
        const dtNavMesh* mesh = nav_->Mesh()->Detour();
        raw_.reset(dtAllocCrowd());
        raw_->init(engine::NavCrowd::kInitialCapacity, engine::CrowdMaxAgentRadius(kRadius),
                   const_cast<dtNavMesh*>(mesh));
        engine::ConfigureCrowdAvoidance(*raw_);
        const dtCrowdAgentParams params =
            engine::MakeCrowdAgentParams(kRadius, 2.f, 8.f, 3.5f, engine::ObstacleAvoidanceType::High);

        // Starts on the mesh; destinations drawn ahead so both sides get the same ones.
        RawQuery q(mesh);
        for (Vec2 p : RandomPoints(11, static_cast<size_t>(agents) * 4)) {
            float at[3];
            if (q.Sample(p, 5, at) && static_cast<int>(starts_.size()) < agents) {
                starts_.push_back({at[0], at[2]});
            }
        }
        goals_ = RandomPoints(12, 4096);
        for (int i = 0; i < agents; ++i) {
            engine::GameObject* go = eng_.CreateObject("Agent");
            go->transform().SetPosition(Vec3(starts_[static_cast<size_t>(i)]));
            ours_.push_back(go->AddComponent<engine::NavMeshAgent>());
            const float at[3] = {starts_[static_cast<size_t>(i)].x, 0, starts_[static_cast<size_t>(i)].y};
            raw_->addAgent(at, &params);
        }
        for (int i = 0; i < agents; ++i) {
            Retarget(i);
        }
    }

    // Every agent is sent somewhere new every two seconds, a slice of them each frame.
    void OursFrame() {
        for (int i = frame_ % kRetargetFrames; i < count_; i += kRetargetFrames) {
            ours_[static_cast<size_t>(i)]->SetDestination(Vec3(Goal(i)));
        }
        eng_.Tick(kDt);
    }
    void DetourFrame() {
        for (int i = frame_ % kRetargetFrames; i < count_; i += kRetargetFrames) {
            RawTarget(i, Goal(i));
        }
        raw_->update(kDt, nullptr);
        ++frame_;
    }

private:
    static constexpr int kRetargetFrames = 120;
    Vec2 Goal(int agent) const {
        return goals_[static_cast<size_t>(agent * 31 + frame_ / kRetargetFrames) % goals_.size()];
    }
    void Retarget(int i) {
        ours_[static_cast<size_t>(i)]->SetDestination(Vec3(Goal(i)));
        RawTarget(i, Goal(i));
    }
    void RawTarget(int i, Vec2 goal) {
        const float p[3] = {goal.x, 0, goal.y};
        const float* half = raw_->getQueryHalfExtents();
        dtPolyRef ref = 0;
        float at[3];
        raw_->getNavMeshQuery()->findNearestPoly(p, half, raw_->getFilter(0), &ref, at);
        if (!ref) {
            // A goal inside a large obstacle: the nearest point anywhere, as the engine does.
            const float far[3] = {61, 1, 61};
            raw_->getNavMeshQuery()->findNearestPoly(p, far, raw_->getFilter(0), &ref, at);
        }
        if (ref) {
            raw_->requestMoveTarget(i, ref, at);
        }
    }

    int count_;
    int frame_ = 0;
    engine::Engine eng_;
    engine::NavMesh* nav_ = nullptr;
    std::vector<engine::NavMeshAgent*> ours_;
    std::unique_ptr<dtCrowd, DetourCrowdDeleter> raw_;
    std::vector<Vec2> starts_;
    std::vector<Vec2> goals_;
};

void BM_NavCrowd(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        scene.OursFrame();
        auto t1 = Clock::now();
        scene.DetourFrame();
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        theirs += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    Report(state, ours, theirs);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NavCrowd)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

class QueryScene {
public:
    QueryScene() : raw_(nullptr) {
        engine::Log::SetPrinting(false);
        nav_ = &engine::NavMesh::Of(engine::AddFrameSystems(eng_));
        nav_->Build("Bench", BattleArena());
        raw_ = std::make_unique<RawQuery>(nav_->Mesh()->Detour());
        points_ = RandomPoints(21, 256);
    }
    engine::Engine eng_;
    engine::NavMesh* nav_;
    std::unique_ptr<RawQuery> raw_;
    std::vector<Vec2> points_;
};

// 256 samples within 5 units, as orb placement and bot wandering ask.
void BM_NavSamplePosition(benchmark::State& state) {
    QueryScene s;
    double ours = 0, theirs = 0;
    int found = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (Vec2 p : s.points_) {
            engine::NavMeshHit hit;
            found += s.nav_->SamplePosition(Vec3(p), hit, 5.f);
        }
        auto t1 = Clock::now();
        for (Vec2 p : s.points_) {
            float at[3];
            found -= s.raw_->Sample(p, 5.f, at);
        }
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        theirs += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    if (found != 0) {
        state.SkipWithError("the two sides disagree");
    }
    Report(state, ours, theirs);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.points_.size()));
}
BENCHMARK(BM_NavSamplePosition)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 32 paths between random points across the arena.
void BM_NavPathQuery(benchmark::State& state) {
    QueryScene s;
    double ours = 0, theirs = 0;
    float corners[256 * 3];
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::NavMeshPath path;
        for (size_t i = 0; i + 1 < 64; i += 2) {
            s.nav_->CalculatePath(Vec3(s.points_[i]), Vec3(s.points_[i + 1]), path);
            benchmark::DoNotOptimize(path.corners.data());
        }
        auto t1 = Clock::now();
        for (size_t i = 0; i + 1 < 64; i += 2) {
            benchmark::DoNotOptimize(s.raw_->Path(s.points_[i], s.points_[i + 1], corners, 256));
        }
        auto t2 = Clock::now();
        ours += Seconds(t0, t1);
        theirs += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t0, t1));
    }
    Report(state, ours, theirs);
    state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_NavPathQuery)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The Recast build of the arena (what a first load costs), and a later load from the cache.
void BM_NavBuild(benchmark::State& state) {
    const NavBuildInput in = BattleArena();
    for (auto _ : state) {
        auto mesh = engine::BuildNavMesh(in);
        if (!mesh->Valid()) {
            state.SkipWithError("build failed");
        }
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

void BM_NavCacheHit(benchmark::State& state) {
    const NavBuildInput in = BattleArena();
    engine::NavMeshCache cache;
    cache.Get("Bench", in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get("Bench", in).get());
    }
}
BENCHMARK(BM_NavCacheHit)->Unit(benchmark::kMicrosecond);

} // namespace
