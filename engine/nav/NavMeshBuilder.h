#pragma once
// Builds a navigation mesh with Recast: the walkable rectangle is voxelised, obstacles are carved out,
// the free space is eroded by the agent radius, and the result becomes one Detour tile.

#include "engine/nav/NavMeshData.h"

#include <memory>

namespace engine {

// Never fails loudly: a failed build returns data whose Valid() is false and whose Error() says why.
// Safe to call on any thread; it logs nothing.
std::shared_ptr<const NavMeshData> BuildNavMesh(const NavBuildInput& input);

} // namespace engine
