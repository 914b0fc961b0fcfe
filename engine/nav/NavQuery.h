#pragma once
// Point and path queries on the current mesh, through one Detour query object per engine.

#include "engine/nav/NavTypes.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <memory>

namespace engine {

class NavMeshData;

class NavQuery {
public:
    NavQuery();
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    // False (and no mesh) when Detour cannot allocate its search nodes.
    bool Init(const NavMeshData& mesh);
    void Reset();
    bool Ready() const { return ready_; }

    bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path, int areaMask) const;
    bool Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask) const;

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    };
    const dtQueryFilter& Filter(int areaMask) const;
    // The polygon nearest p within a square of half size `reach`; false when there is none.
    bool Nearest(Vec2 p, float reach, const dtQueryFilter& filter, dtPolyRef& ref, float out[3]) const;

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    bool ready_ = false;
    // How far path and ray ends may lie from the mesh and still count as on it.
    float endReach_ = 1.f;
    mutable dtQueryFilter filter_;
    mutable int filterMask_ = NavAreas::AllAreas;
};

} // namespace engine
