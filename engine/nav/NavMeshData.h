#pragma once
// A built navigation mesh: immutable once made, so one can be shared by every engine that plays the
// same arena, on any thread (each engine queries it through its own Detour query and crowd).

#include "engine/nav/NavBuildInput.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine {

class NavMeshData {
public:
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    using DetourMesh = std::unique_ptr<dtNavMesh, DetourDeleter>;

    NavMeshData(NavBuildInput input, DetourMesh mesh, int polygons, std::string error,
                std::vector<std::string> warnings)
        : input_(std::move(input)), mesh_(std::move(mesh)), polygons_(polygons), error_(std::move(error)),
          warnings_(std::move(warnings)) {}

    // False when the build failed; Error() says why.
    bool Valid() const { return mesh_ != nullptr; }
    const dtNavMesh* Detour() const { return mesh_.get(); }
    const std::string& Error() const { return error_; }
    // Input that was left out of a valid build (a malformed obstacle...).
    const std::vector<std::string>& Warnings() const { return warnings_; }
    const NavBuildInput& Input() const { return input_; }
    int PolygonCount() const { return polygons_; }

private:
    NavBuildInput input_;
    DetourMesh mesh_;
    int polygons_ = 0;
    std::string error_;
    std::vector<std::string> warnings_;
};

} // namespace engine
