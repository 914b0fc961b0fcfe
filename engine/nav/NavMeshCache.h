#pragma once
// Built meshes by arena, so an arena played again (or by another engine) is not rebuilt. Pass one
// cache to every engine that should share it:
//
//   auto cache = std::make_shared<engine::NavMeshCache>();
//   engine::NavMesh::Of(eng).SetCache(cache);
//
// Thread-safe; what it hands out is immutable. A key is the arena's name and a hash of its input, and
// the input itself is compared, so a changed layout is built afresh.

#include "engine/nav/NavMeshData.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

class NavMeshCache {
public:
    // The mesh for this arena and input, built on first use. Two threads asking for the same arena at
    // once build it once. Failed builds are kept too, so a broken arena is not rebuilt every load.
    std::shared_ptr<const NavMeshData> Get(const std::string& arena, const NavBuildInput& input);

    size_t Size() const;
    void Clear();

private:
    using Key = std::pair<std::string, uint64_t>;
    mutable std::mutex mutex_;
    std::map<Key, std::shared_future<std::shared_ptr<const NavMeshData>>> meshes_;
};

} // namespace engine
