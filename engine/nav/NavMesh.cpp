/*
 * Owns the current navigation mesh and keeps the path queries and the agent crowd working on that
 * same mesh. Build gets a mesh from the cache and hands it to SetMesh, which prepares the query
 * object first and then the crowd; a failure leaves both without a mesh. After that, queries are
 * forwarded to one and each navigation step to the other, until Clear or a scene unload detaches
 * them.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavQuery.h"

namespace engine {

NavMesh::NavMesh(std::shared_ptr<NavMeshCache> cache)
    : cache_(cache ? std::move(cache) : std::make_shared<NavMeshCache>()),
      query_(std::make_unique<NavQuery>()), crowd_(std::make_unique<NavCrowd>()) {}

NavMesh::~NavMesh() = default;

// Asking for the system marks it as in use, which makes HashState include it from then on.
NavMesh& NavMesh::Of(Engine& engine) {
    if (auto* nav = engine.GetSystem<NavMesh>()) {
        nav->inUse_ = true;
        return *nav;
    }
    throw std::logic_error("the engine has no NavMesh: add the frame's systems (engine::AddFrameSystems)");
}

// Affects later builds; the current mesh stays in place.
void NavMesh::SetCache(std::shared_ptr<NavMeshCache> cache) {
    cache_ = cache ? std::move(cache) : std::make_shared<NavMeshCache>();
}

bool NavMesh::Build(const std::string& arena, const NavBuildInput& input) {
    return SetMesh(cache_->Get(arena, input), arena);
}

// A null mesh counts as a clear. On any false return the previous mesh is gone too, so agents do
// not keep walking on an outdated one.
bool NavMesh::SetMesh(std::shared_ptr<const NavMeshData> mesh, const std::string& arena) {
    if (!mesh) {
        Clear();
        return false;
    }
    std::string where = "Navigation mesh of '";
    where.append(arena).append("'");
    for (const std::string& w : mesh->Warnings()) {
        std::string line = where;
        Log::Warning(line.append(": ").append(w));
    }
    if (!mesh->Valid() || !query_->Init(*mesh)) {
        std::string line = where;
        line.append(" could not be built: ")
            .append(mesh->Valid() ? "out of memory" : mesh->Error())
            .append("; agents will stay where they are");
        Log::Error(line);
        mesh_.reset();
        query_->Reset();
        // True tells the crowd that the missing mesh was logged just above, so it need not report
        // it again.
        crowd_->SetMesh(nullptr, true);
        return false;
    }
    // The crowd stores a plain pointer, so mesh_ must own the mesh for as long as the crowd uses
    // it.
    mesh_ = std::move(mesh);
    crowd_->SetMesh(mesh_.get(), false);
    return true;
}

void NavMesh::Clear() {
    mesh_.reset();
    query_->Reset();
    crowd_->SetMesh(nullptr, false);
}

bool NavMesh::SamplePosition(Vec3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) const {
    return query_->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path, int areaMask) const {
    return query_->CalculatePath(from, to, path, areaMask);
}

bool NavMesh::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask) const {
    return query_->Raycast(from, to, hit, areaMask);
}

size_t NavMesh::AgentCount() const {
    return crowd_->AgentCount();
}

void NavMesh::OnNavigation(Engine& /*engine*/, float dt) {
    crowd_->Step(dt);
}

void NavMesh::OnSceneUnload(Engine& /*engine*/) {
    Clear();
}

void NavMesh::HashState(StateHasher& hasher) const {
    if (!inUse_) {
        return; // a world that never asked for navigation hashes as one without it
    }
    // Stands for the mesh by hashing the input it was built from, with 0 for none.
    hasher.Add(mesh_ ? mesh_->Input().Hash() : 0ull);
    crowd_->Hash(hasher);
}

} // namespace engine
