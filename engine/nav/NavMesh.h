#pragma once
// The engine's navigation: the current arena's mesh, queries on it, and the crowd of agents that the
// frame's navigation step moves. One per engine (engine/FrameSystems.h adds it):
//
//   auto& nav = engine::NavMesh::Of(eng);
//   nav.Build("Arena_01", input);   // or taken from the cache when built before
//   engine::NavMeshHit hit;
//   if (nav.SamplePosition(pos, hit, 20.f, engine::NavAreas::AllAreas)) { ... hit.position ... }
//
// A mesh that cannot be built logs one error; then queries find nothing and agents stay still.
// Unloading a scene drops its mesh (the cache keeps it for the next load).

#include "engine/Engine.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavTypes.h"

#include <memory>
#include <string>

namespace engine {

class NavCrowd;
class NavMeshCache;
class NavMeshData;
class NavQuery;

class NavMesh final : public EngineSystem {
public:
    // Without a cache the mesh gets a private one; pass a shared one to reuse meshes across engines.
    explicit NavMesh(std::shared_ptr<NavMeshCache> cache = nullptr);
    ~NavMesh() override;

    // The engine's navigation (engine/FrameSystems.h adds it); throws std::logic_error without one.
    static NavMesh& Of(Engine& engine);

    void SetCache(std::shared_ptr<NavMeshCache> cache);
    const std::shared_ptr<NavMeshCache>& Cache() const { return cache_; }

    // Builds the arena's mesh (or takes it from the cache) and makes it current. False, with one error
    // line, when it cannot be built.
    bool Build(const std::string& arena, const NavBuildInput& input);
    // Makes an already built mesh current (null drops it).
    bool SetMesh(std::shared_ptr<const NavMeshData> mesh, const std::string& arena = {});
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    const std::shared_ptr<const NavMeshData>& Mesh() const { return mesh_; }

    // The nearest point of the mesh within maxDistance of sourcePosition (on the plane), among the
    // areas in areaMask. False, with hit cleared, when there is none.
    bool SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance,
                        int areaMask = NavAreas::AllAreas) const;
    // A path of corners between two points on (or within a step of) the mesh. False, with the status
    // PathInvalid, when either end is off it; a goal that cannot be reached gives a partial path.
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path, int areaMask = NavAreas::AllAreas) const;
    // Walks a straight line over the mesh: true, with where it stopped, when an edge blocks it.
    bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask = NavAreas::AllAreas) const;

    size_t AgentCount() const;
    NavCrowd& Crowd() { return *crowd_; }
    const NavCrowd& Crowd() const { return *crowd_; }

    void OnNavigation(Engine& engine, float dt) override;
    void OnSceneUnload(Engine& engine) override;
    void HashState(StateHasher& hasher) const override;

private:
    std::shared_ptr<NavMeshCache> cache_;
    std::shared_ptr<const NavMeshData> mesh_;
    std::unique_ptr<NavQuery> query_;
    std::unique_ptr<NavCrowd> crowd_;
    // Set by the first Of(): only then does the mesh take part in the state hash.
    bool inUse_ = false;
};

} // namespace engine
