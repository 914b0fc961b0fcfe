#pragma once
// The engine's agents and the Detour crowd that moves them. Agents register when enabled; they are
// placed on the mesh at the next navigation step (so the game can position a new agent first) or
// when they are asked to move. Crowd slots are used in a fixed order, so the same calls give the same
// movement.

#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Ref.h"

#include <DetourCrowd.h>
#include <memory>
#include <vector>

namespace engine {

class NavMeshData;
class StateHasher;

// The crowd set-up our agents use, shared with benchmarks that drive Detour directly.
void ConfigureCrowdAvoidance(dtCrowd& crowd);
dtCrowdAgentParams MakeCrowdAgentParams(float radius, float height, float acceleration, float speed,
                                        ObstacleAvoidanceType avoidance);
// The crowd's largest agent radius for a mesh built for agents of this radius (bigger agents still
// walk; this only sizes Detour's neighbour grid and placement search).
float CrowdMaxAgentRadius(float meshAgentRadius);

class NavCrowd {
public:
    static constexpr int kInitialCapacity = 128;

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A new mesh (or none): every agent waits to be placed on it again, keeping its destination.
    // Without a mesh nothing moves; `reported` says the missing mesh has already been logged.
    void SetMesh(const NavMeshData* mesh, bool reported);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    size_t AgentCount() const { return placed_ + waiting_.size(); }
    int Capacity() const { return capacity_; }

    // The frame's step: place waiting agents, notice outside moves, govern speeds, move the crowd,
    // write the transforms.
    void Step(float dt);
    void Hash(StateHasher& hasher) const;

    bool SetDestination(NavMeshAgent& agent, Vec3 target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, Vec3 pos);
    void ParamsChanged(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    Vec3 Velocity(const NavMeshAgent& agent) const;
    bool OnMesh(const NavMeshAgent& agent) const;

    // Detour's crowd (null without a mesh), for tests and benchmarks.
    const dtCrowd* Detour() const { return crowd_.get(); }

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    bool MakeCrowd(int capacity);
    void Grow();
    bool Snap(Vec2 p, float reach, dtPolyRef& ref, float out[3]) const;
    bool Place(NavMeshAgent& agent, Vec2 pos);
    void ResetInPlace(NavMeshAgent& agent, dtPolyRef ref, const float pos[3]);
    bool RequestTarget(NavMeshAgent& agent);
    bool EnsurePlaced(NavMeshAgent& agent);
    void GovernSpeed(NavMeshAgent& agent, const dtCrowdAgent& ag);
    void WriteBack(NavMeshAgent& agent, const dtCrowdAgent& ag, float dt);
    void ReportOffMesh(NavMeshAgent& agent);
    void ReportNoMesh();

    const NavMeshData* mesh_ = nullptr;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = 0;
    float maxAgentRadius_ = 1.f;
    float meshReach_ = 1.f; // snaps a destination from anywhere around the arena
    bool noMeshReported_ = false;
    std::vector<Ref<NavMeshAgent>> slots_;   // by crowd slot
    std::vector<Ref<NavMeshAgent>> waiting_; // not yet on the mesh, in registration order
    size_t placed_ = 0;
};

} // namespace engine
