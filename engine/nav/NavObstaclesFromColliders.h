#pragma once
// The navigation mesh of an arena is built from what blocks fighters: its obstacle colliders. This
// gathers their shapes as they stand in the physics world into a build input. Called once when an
// arena loads, so walking the colliders here costs nothing per frame.

#include "engine/core/Rect.h"
#include "engine/nav/NavBuildInput.h"

#include <cstdint>

namespace engine {

class Engine;

// Thickness given to edge colliders (walls drawn as lines) so the mesh keeps out of them.
inline constexpr float kNavEdgeThickness = 0.1f;

// `settings` supplies the agent radius, cell size and the rest; its bounds and obstacles are replaced.
// Triggers never block. Colliders made this frame are included (transforms are synced first).
NavBuildInput NavInputFromColliders(Engine& engine, Rect walkableBounds, uint32_t obstacleMask,
                                    NavBuildInput settings = {});

} // namespace engine
