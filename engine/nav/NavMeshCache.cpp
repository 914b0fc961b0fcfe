/*
 * Makes the first caller for a key the builder: it leaves a shared future in the map under the
 * lock and fulfils it after unlocking, while later callers wait on that future.
 */
#include "engine/nav/NavMeshCache.h"

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

std::shared_ptr<const NavMeshData> NavMeshCache::Get(const std::string& arena, const NavBuildInput& input) {
    std::promise<std::shared_ptr<const NavMeshData>> promise;
    std::shared_future<std::shared_ptr<const NavMeshData>> entry;
    bool mine = false;
    {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = meshes_.try_emplace(Key{arena, input.Hash()});
        if (inserted) {
            it->second = promise.get_future().share();
            mine = true;
        }
        // Copied under the lock, so a Clear from another thread cannot take the future away from a
        // caller about to wait on it.
        entry = it->second;
    }
    if (mine) {
        // Built outside the lock, so other arenas build in parallel.
        try {
            std::shared_ptr<const NavMeshData> mesh = BuildNavMesh(input);
            promise.set_value(mesh);
            return mesh;
        } catch (...) {
            // Callers waiting on this key get the same exception from entry.get().
            promise.set_exception(std::current_exception());
            throw;
        }
    }
    std::shared_ptr<const NavMeshData> mesh = entry.get();
    if (mesh && mesh->Input() == input) {
        return mesh;
    }
    return BuildNavMesh(input); // two layouts with one hash: never hand out the wrong mesh
}

size_t NavMeshCache::Size() const {
    std::lock_guard lock(mutex_);
    return meshes_.size();
}

void NavMeshCache::Clear() {
    std::lock_guard lock(mutex_);
    meshes_.clear();
}

} // namespace engine
