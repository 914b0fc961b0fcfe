/*
 * Fills an engine with the standard systems through a check-then-add helper, so a repeated call
 * adds nothing.
 */
#include "engine/FrameSystems.h"

#include "engine/Engine.h"
#include "engine/assets/AssetLoader.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
template <class T, class... Args> void AddOnce(Engine& eng, Args&&... args) {
    // Matches the exact type only: a system added as a derived class does not count.
    if (!eng.GetSystem<T>()) {
        eng.AddSystem<T>(std::forward<Args>(args)...);
    }
}
} // namespace

Engine& AddFrameSystems(Engine& eng) {
    // StateHash also folds the systems in this order.
    AddOnce<UISystem>(eng);
    AddOnce<Physics2D>(eng, eng);
    AddOnce<NavMesh>(eng);
    AddOnce<TweenRunner>(eng);
    AddOnce<AssetLoader>(eng);
    return eng;
}

} // namespace engine
