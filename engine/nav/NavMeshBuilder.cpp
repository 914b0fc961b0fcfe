/*
 * Turns a flat arena, given as a rectangle with obstacles, into a Detour navigation mesh. The
 * game's plane (x, y) becomes Recast's (x, z), with height along Recast's y. BuildNavMesh runs its
 * stages in a fixed order: voxel floor, compact grid, carved obstacles, erosion by the agent
 * radius, regions, contours, polygons, detail mesh and finally a single Detour tile. Bad settings
 * or a failed stage end it early with a result that has an error text and no mesh, so callers get
 * an object rather than null. A faulty obstacle only adds a warning.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>

namespace engine {

void NavMeshData::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// The arena is flat: the floor lies at height 0 and agents never climb.
constexpr float kCellHeight = 0.1f;
constexpr float kAgentHeight = 2.0f;
constexpr float kAgentClimb = 0.2f;
constexpr float kMaxContourError = 1.3f; // voxels
// A cell count, so its real size follows the cell size: 400 cells are 25 square units at 0.25 and
// 100 at 0.5.
constexpr float kRegionMergeCells = 20.f * 20.f;
// Six is the most corners a Detour polygon can hold.
constexpr int kVertsPerPoly = 6;
// The floor is flat, so the detail mesh needs no height samples: a spacing longer than any polygon
// keeps just their outlines. (A spacing of 0, Recast's "no samples", hangs this Recast build.)
constexpr float kDetailSampleDistance = 1e4f;
// Beyond this the voxel grid would take hundreds of megabytes: the cell size is wrong for the arena.
constexpr long long kMaxCells = 2048ll * 2048ll;

// Keeps Recast's last error so the failure can say what went wrong.
class RecastContext final : public rcContext {
public:
    RecastContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // Each error overwrites the one before. A negative length would turn into a huge size_t, hence
    // the max.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR && msg) {
            lastError.assign(msg, static_cast<size_t>(std::max(len, 0)));
        }
    }
};

// The free function is part of the type, so these pointers carry no extra state and an early
// return in BuildNavMesh frees what was allocated.
template <class T, void (*Free)(T*)> struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(float v) {
    return std::isfinite(v);
}

// Returns the first fault found, or an empty string. The finite tests are needed because ordered
// comparisons with NaN are false: a NaN radius would pass the test for < 0. A radius, region area
// or edge length of 0 is allowed.
std::string CheckSettings(const NavBuildInput& in) {
    const Rect& b = in.bounds;
    if (!Finite(b.x) || !Finite(b.y) || !Finite(b.width) || !Finite(b.height) || b.Empty()) {
        return "the walkable bounds are empty";
    }
    if (!Finite(in.cellSize) || in.cellSize <= 0) {
        return "the cell size must be positive";
    }
    if (!Finite(in.agentRadius) || in.agentRadius < 0) {
        return "the agent radius must not be negative";
    }
    if (!Finite(in.minRegionArea) || in.minRegionArea < 0 || !Finite(in.maxEdgeLength) ||
        in.maxEdgeLength < 0) {
        return "the region area and edge length must not be negative";
    }
    return {};
}

// Marks one obstacle's cells unwalkable; returns why it was skipped, or nothing.
std::string CarveObstacle(RecastContext& ctx, const NavObstacle& o, size_t index, rcCompactHeightfield& chf) {
    const std::string name = "obstacle " + std::to_string(index);
    if (o.shape == NavObstacle::Shape::Circle) {
        if (!Finite(o.center.x) || !Finite(o.center.y) || !Finite(o.radius) || o.radius <= 0) {
            return name + " is a circle without a positive radius and was left out";
        }
        // The cylinder reaches from -1 to 3, so the floor at 0 lies well inside the marked height.
        const float base[3] = {o.center.x, -1.f, o.center.y};
        rcMarkCylinderArea(&ctx, base, o.radius, kAgentHeight + 2.f, RC_NULL_AREA, chf);
        return {};
    }
    if (o.points.size() < 3) {
        return name + " has fewer than three corners and was left out";
    }
    std::vector<float> verts;
    verts.reserve(o.points.size() * 3);
    for (Vec2 p : o.points) {
        if (!Finite(p.x) || !Finite(p.y)) {
            return name + " has a corner that is not a number and was left out";
        }
        verts.insert(verts.end(), {p.x, 0.f, p.y});
    }
    // Marking waits until every corner has been checked, so one bad corner drops the obstacle
    // without carving part of it.
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(o.points.size()), -1.f, kAgentHeight,
                         RC_NULL_AREA, chf);
    return {};
}

// Warnings gathered before the failure go along, so they can still be logged.
std::shared_ptr<const NavMeshData> Failed(const NavBuildInput& in, std::string why,
                                          std::vector<std::string> warnings = {}) {
    return std::make_shared<const NavMeshData>(in, nullptr, 0, std::move(why), std::move(warnings));
}

} // namespace

std::shared_ptr<const NavMeshData> BuildNavMesh(const NavBuildInput& in) {
    if (std::string bad = CheckSettings(in); !bad.empty()) {
        return Failed(in, bad);
    }
    RecastContext ctx;
    const Rect& b = in.bounds;
    const float cs = in.cellSize;
    const float bmin[3] = {b.x, -0.5f, b.y};
    const float bmax[3] = {b.xMax(), kAgentHeight + 0.5f, b.yMax()};
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cs, &gw, &gh);
    // The product is taken in long long, as int could overflow. An arena of 100 by 100 at cell
    // size 0.25 gives 400 x 400 = 160,000 cells and passes; at 0.04 it gives 2500 x 2500 =
    // 6,250,000, over the limit of 4,194,304.
    if (gw < 1 || gh < 1 || static_cast<long long>(gw) * gh > kMaxCells) {
        return Failed(in, "the arena is too large for its cell size");
    }
    // Recast wants these in cells: 2.0 / 0.1 = 20 for the height and 0.2 / 0.1 = 2 for the climb.
    const int walkableHeight = static_cast<int>(std::ceil(kAgentHeight / kCellHeight));
    const int walkableClimb = static_cast<int>(std::floor(kAgentClimb / kCellHeight));

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, gw, gh, bmin, bmax, cs, kCellHeight)) {
        return Failed(in, "out of memory for the voxel grid");
    }
    // The floor: two triangles over the walkable rectangle.
    const float floor[12] = {b.x, 0, b.y, b.xMax(), 0, b.y, b.xMax(), 0, b.yMax(), b.x, 0, b.yMax()};
    const int tris[6] = {0, 2, 1, 0, 3, 2};
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, floor, 4, tris, areas, 2, *solid, walkableClimb)) {
        return Failed(in, "the floor could not be voxelised: " + ctx.lastError);
    }
    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *solid, *chf)) {
        return Failed(in, "the voxel grid could not be compacted: " + ctx.lastError);
    }
    solid.reset();

    std::vector<std::string> warnings;
    // Obstacles are cut out before eroding, so the agent radius is kept clear of them as well as
    // of the arena's edge.
    for (size_t i = 0; i < in.obstacles.size(); ++i) {
        if (std::string why = CarveObstacle(ctx, in.obstacles[i], i, *chf); !why.empty()) {
            warnings.push_back(std::move(why));
        }
    }
    // Rounds up to keep at least the full radius clear: 0.5 at cell size 0.2 is 2.5, so 3 cells or
    // 0.6 units. A radius of 0 skips the erosion.
    const int erodeCells = static_cast<int>(std::ceil(in.agentRadius / cs));
    if (erodeCells > 0 && !rcErodeWalkableArea(&ctx, erodeCells, *chf)) {
        return Failed(in, "the free space could not be eroded: " + ctx.lastError, warnings);
    }
    // rcBuildRegions grows its regions from this field, so it must come first.
    if (!rcBuildDistanceField(&ctx, *chf)) {
        return Failed(in, "the distance field could not be built: " + ctx.lastError, warnings);
    }
    // Converts square units to cells: an area of 2 at cell size 0.25 is 2 / 0.0625 = 32 cells.
    const int minRegionCells = static_cast<int>(std::ceil(in.minRegionArea / (cs * cs)));
    if (!rcBuildRegions(&ctx, *chf, 0, minRegionCells, static_cast<int>(kRegionMergeCells))) {
        return Failed(in, "the regions could not be built: " + ctx.lastError, warnings);
    }
    ContourSet contours(rcAllocContourSet());
    // Truncates: 12 at cell size 0.25 is 48 cells. A result of 0, which a limit shorter than one
    // cell also gives, turns edge splitting off.
    const int maxEdgeCells = static_cast<int>(in.maxEdgeLength / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, kMaxContourError, maxEdgeCells, *contours)) {
        return Failed(in, "the contours could not be built: " + ctx.lastError, warnings);
    }
    if (contours->nconts == 0) {
        return Failed(in, "nothing is walkable once obstacles and the agent radius are taken out", warnings);
    }
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, kVertsPerPoly, *poly)) {
        return Failed(in, "the polygons could not be built: " + ctx.lastError, warnings);
    }
    if (poly->npolys == 0) {
        return Failed(in, "nothing is walkable once obstacles and the agent radius are taken out", warnings);
    }
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, kDetailSampleDistance, kCellHeight, *detail)) {
        return Failed(in, "the detail mesh could not be built: " + ctx.lastError, warnings);
    }
    chf.reset();
    contours.reset();

    // One area, "Walkable" (area 0, mask bit 1): Detour filters on flags, so each polygon carries its
    // area's bit.
    for (int i = 0; i < poly->npolys; ++i) {
        poly->areas[i] = 0;
        poly->flags[i] = 1;
    }
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = kAgentClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = poly->cs;
    params.ch = poly->ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour copies the arrays into one block of its own, so poly and detail may be freed
    // afterwards. Vertices have 16-bit indices, so 65,535 or more are refused.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return Failed(in, "the Detour tile could not be made (too many vertices?)", warnings);
    }
    NavMeshData::DetourMesh mesh(dtAllocNavMesh());
    if (!mesh) {
        dtFree(data);
        return Failed(in, "out of memory for the Detour mesh", warnings);
    }
    // With DT_TILE_FREE_DATA the mesh frees the block itself once it has taken the tile.
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data); // a tile that was not added is still ours
        return Failed(in, "the Detour mesh rejected its tile", warnings);
    }
    return std::make_shared<const NavMeshData>(in, std::move(mesh), poly->npolys, std::string{},
                                               std::move(warnings));
}

} // namespace engine
