#pragma once
// Scene-object helpers that send pooled objects back to their pool instead of destroying them.

#include "engine/core/Math.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Lumo {

struct PoolExtensionMethods {
    // A pooled object goes back to its pool, any other object is destroyed; a missing or destroyed one
    // is an error.
    static void PoolDestroy(engine::GameObject* GO);
    // A pooled object is switched through its pool, any other object directly.
    static void PoolSetActive(engine::GameObject* GO, bool bActive);
    // An object of the pool PoolTag, placed; GO itself is not used.
    static engine::GameObject* PoolInstantiate(engine::GameObject* GO, const std::string& PoolTag,
                                               engine::Vec3 Position, engine::Vec3 Rotation);
    // Releases an object made by AssetLoader::Instantiate through the loader and destroys it; any other
    // existing object is destroyed.
    static void ADestroy(engine::GameObject* GO);
};

} // namespace Lumo
