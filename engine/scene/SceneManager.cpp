/*
 * Exempts a whole object tree from scene unloading: it climbs to the root, then gives the root and
 * every descendant the reserved scene id; null is ignored.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Engine.h"

#include <functional>

namespace engine {

void DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    GameObject* root = object;
    while (root->transform().Parent()) {
        root = root->transform().Parent();
    }
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->sceneId_ = kDontDestroyOnLoadScene;
        for (GameObject* child : g->transform().Children()) {
            mark(child);
        }
    };
    mark(root);
}

} // namespace engine
