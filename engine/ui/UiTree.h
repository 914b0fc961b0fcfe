#pragma once
// The walk shared by drawing and pointer routing: every active object under every active canvas layer,
// in draw order, with its screen rect, combined group state, clip and rotation.

#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    Rect rect; // screen pixels, top-left origin
    GroupState group;
    std::optional<Rect> clip;
    float rotation = 0;
    float scale = 1; // screen pixels per reference pixel here (canvas scale times the local scales)
};

// Layers (root canvases and overriding nested ones) in ascending sortingOrder, then creation order;
// inside each, depth-first with parents before children. Disabled canvases and inactive objects are
// left out with their subtrees.
std::vector<UiNode> CollectUiNodes(Engine& engine);

// The node state of one object computed from its root canvas down; empty when not under an active one.
std::optional<UiNode> UiNodeOf(const GameObject& object);

} // namespace engine
