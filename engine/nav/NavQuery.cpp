/*
 * Answers point, path and ray queries by moving plane positions into Detour space, snapping them
 * to a nearby polygon and converting the result back. Init has to succeed before the queries give
 * results; until then they return false. The public queries share one Detour query object and one
 * cached filter, both changed from const methods, so an instance serves one thread at a time.
 * Detour works at height 0, and z is put back from the caller's points.
 */
#include "engine/nav/NavQuery.h"

#include "engine/nav/NavCoords.h"
#include "engine/nav/NavMeshData.h"

#include <cfloat>
#include <cmath>

namespace engine {

using nav_detail::FromDetour;
using nav_detail::PlaneDistance;
using nav_detail::ToDetour;

namespace {
constexpr int kSearchNodes = 2048;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
// The mesh is flat at Detour height 0; this only has to reach it.
constexpr float kVerticalReach = 1.f;

Vec3 OnPlane(const float* detour, float z) {
    Vec2 p = FromDetour(detour);
    return {p.x, p.y, z};
}
} // namespace

float NavMeshPath::Length() const {
    // Measured on the plane, ignoring z; a path with fewer than two corners has length 0.
    float total = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        total += Vec2::Distance(corners[i - 1].XY(), corners[i].XY());
    }
    return total;
}

NavQuery::NavQuery() = default;
NavQuery::~NavQuery() = default;

bool NavQuery::Init(const NavMeshData& mesh) {
    // Dropping readiness first means that a failure below leaves the object refusing queries
    // rather than answering from the previous mesh.
    Reset();
    if (!mesh.Valid()) {
        return false;
    }
    if (!query_) {
        query_.reset(dtAllocNavMeshQuery());
    }
    if (!query_ || dtStatusFailed(query_->init(mesh.Detour(), kSearchNodes))) {
        return false;
    }
    // The reach grows with the agent because erosion keeps the mesh a radius away from obstacles.
    // Radius 0.5 and cell size 0.1 give 1.2; smaller agents still get 1.
    endReach_ = std::max(1.f, mesh.Input().agentRadius * 2.f + mesh.Input().cellSize * 2.f);
    ready_ = true;
    return true;
}

void NavQuery::Reset() {
    // Only the flag drops; the Detour query stays allocated for the next Init to reuse.
    ready_ = false;
}

const dtQueryFilter& NavQuery::Filter(int areaMask) const {
    // The filter is rebuilt only when the mask changes. The first AllAreas query needs no rebuild,
    // since a default Detour filter already includes all 16 flag bits.
    if (areaMask != filterMask_) {
        filter_ = dtQueryFilter();
        filter_.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filterMask_ = areaMask;
    }
    return filter_;
}

bool NavQuery::Nearest(Vec2 p, float reach, const dtQueryFilter& filter, dtPolyRef& ref, float out[3]) const {
    float center[3];
    ToDetour(p, center);
    const float half[3] = {reach, kVerticalReach, reach};
    ref = 0;
    // Detour reports success even when the box holds no polygon, leaving ref at 0, so both are
    // checked.
    if (dtStatusFailed(query_->findNearestPoly(center, half, &filter, &ref, out)) || !ref) {
        return false;
    }
    return true;
}

bool NavQuery::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = {};
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (!ready_ || !(maxDistance >= 0) || !std::isfinite(source.x) || !std::isfinite(source.y)) {
        return false;
    }
    // Keeps the search box finite when the caller passes infinity; the circle test below still
    // uses the caller's own distance.
    float reach = std::min(maxDistance, 1e6f);
    const dtQueryFilter& filter = Filter(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Nearest(source.XY(), reach, filter, ref, nearest)) {
        return false;
    }
    float center[3];
    ToDetour(source.XY(), center);
    float distance = PlaneDistance(center, nearest);
    if (distance > maxDistance) {
        return false; // in the search square's corner, outside the circle
    }
    unsigned short flags = 0;
    query_->getAttachedNavMesh()->getPolyFlags(ref, &flags);
    hit = {.position = OnPlane(nearest, source.z),
           .normal = {0, 0, -1},
           .distance = distance,
           .mask = flags,
           .hit = true};
    return true;
}

bool NavQuery::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path, int areaMask) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!ready_) {
        return false;
    }
    const dtQueryFilter& filter = Filter(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (!Nearest(from.XY(), endReach_, filter, startRef, start) ||
        !Nearest(to.XY(), endReach_, filter, endRef, end)) {
        return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return false;
    }
    // The last polygon is compared as well as the status bit, so a path that stops short of the
    // goal's polygon for another reason is also reported as partial.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // Walk to the reachable point nearest the goal.
        query_->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
    }
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    status = query_->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                      kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return false;
    }
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.push_back(OnPlane(nav_detail::PointAt(corners, i), from.z));
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Returns true when the ray is blocked. False means a clear ray, with position and distance filled
// in, or a query that could not run, where hit keeps its defaults.
bool NavQuery::Raycast(Vec3 from, Vec3 to, NavMeshHit& hit, int areaMask) const {
    hit = {};
    if (!ready_) {
        return false;
    }
    const dtQueryFilter& filter = Filter(areaMask);
    dtPolyRef startRef = 0;
    float start[3];
    if (!Nearest(from.XY(), endReach_, filter, startRef, start)) {
        // Starting off the mesh, the ray is blocked where it starts.
        hit = {.position = from, .hit = true};
        return true;
    }
    float end[3];
    // Unlike the start, the end is not snapped to the mesh, so the ray keeps the direction that
    // was asked for.
    ToDetour(to.XY(), end);
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query_->raycast(startRef, start, end, &filter, &t, normal, visited, &visitedCount,
                                       kMaxPathPolys))) {
        return false;
    }
    unsigned short flags = 0;
    // The mask describes the last polygon the ray entered, or the starting one if none was
    // recorded.
    query_->getAttachedNavMesh()->getPolyFlags(visitedCount > 0 ? visited[visitedCount - 1] : startRef,
                                               &flags);
    // Detour leaves t at FLT_MAX when the ray reaches its end without meeting a wall.
    if (t == FLT_MAX) {
        hit = {.position = {end[0], end[2], to.z},
               .distance = PlaneDistance(start, end),
               .mask = flags,
               .hit = false};
        return false;
    }
    // Here t is the fraction of the way to the wall: from x = 2 towards x = 10 with t = 0.25, the
    // hit is at x = 4.
    float at[3] = {start[0] + (end[0] - start[0]) * t, 0.f, start[2] + (end[2] - start[2]) * t};
    hit = {.position = OnPlane(at, from.z),
           .normal = {normal[0], normal[2], 0},
           .distance = PlaneDistance(start, at),
           .mask = flags,
           .hit = true};
    return true;
}

} // namespace engine
