/*
 * Computes where widgets are on screen, along with their inherited group state, clip, rotation and
 * scale. RootState describes the root canvas, and Descend derives a child's state from its
 * parent's. UiNodeOf follows the single chain down to one object, while CollectUiNodes walks whole
 * canvas layers in draw order. Both use the same Descend step, so a single lookup and the full
 * walk agree. Results are computed afresh on each call.
 */
#include "engine/ui/UiTree.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps a node's own frame (origin at its lower-left corner, reference pixels, y up) to its canvas.
struct Frame {
    // Scale and offset accumulated from the canvas down, in reference pixels.
    float sx = 1, sy = 1;
    float tx = 0, ty = 0;
    Vec2 size; // the node's unscaled size, the rect its children lay out in
    Vec2 Apply(Vec2 p) const { return {sx * p.x + tx, sy * p.y + ty}; }
};

// The node is the result handed out; the frame stays beside it because children need the unscaled
// size and the map, which the screen rect no longer holds.
struct WalkState {
    Frame frame;
    UiNode node;
};

Canvas* EnabledCanvas(const GameObject& g) {
    Canvas* c = g.GetComponent<Canvas>();
    return (c && c->IsActiveAndEnabled()) ? c : nullptr;
}

struct CanvasSpace {
    float scale = 1;
    float screenHeight = 0;
    // Corners are sorted because a negative scale swaps them. The y axis is flipped: with scale 2
    // and a screen 1000 high, y from 100 to 150 becomes top 700 and height 100.
    Rect ToScreen(const Frame& f) const {
        Vec2 a = f.Apply({0, 0});
        Vec2 b = f.Apply(f.size);
        float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        return {x0 * scale, screenHeight - y1 * scale, (x1 - x0) * scale, (y1 - y0) * scale};
    }
};

// The state of a child given its parent's.
WalkState Descend(const WalkState& parent, GameObject& child, const CanvasSpace& space) {
    WalkState s;
    // Starts as a copy of the parent's frame. A child without a RectTransform keeps it, so its own
    // children lay out in the grandparent's rect and its local scale has no effect.
    s.frame = parent.frame;
    s.node.group = parent.node.group;
    s.node.clip = parent.node.clip;
    s.node.rotation = parent.node.rotation;
    s.node.object = &child;
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        Vec2 p = parent.frame.size;
        Vec2 aMin{rt->anchorMin.x * p.x, rt->anchorMin.y * p.y};
        Vec2 aMax{rt->anchorMax.x * p.x, rt->anchorMax.y * p.y};
        Vec2 size = aMax - aMin + rt->sizeDelta;
        // The reference point lies between the anchors at the pivot's fraction. In a parent 400
        // wide, anchors 0 to 1, sizeDelta -40, pivot 0.5 and position 0 give size 360, reference
        // 200 and a left edge of 20.
        Vec2 ref{math::LerpUnclamped(aMin.x, aMax.x, rt->pivot.x),
                 math::LerpUnclamped(aMin.y, aMax.y, rt->pivot.y)};
        Vec2 pivotAt = ref + rt->anchoredPosition;
        Vec2 min{pivotAt.x - size.x * rt->pivot.x, pivotAt.y - size.y * rt->pivot.y};
        // Scaling keeps the pivot in place. Continuing with pivot 200, left edge 20 and width 360,
        // a scale of 0.5 gives lx = 100 + 10 = 110, so the box spans 110 to 290 and is still
        // centred on 200.
        const Vec3& scale = child.transform().LocalScale();
        // Local map: p -> s * p + pivot * (1 - s) + s * min, then the parent's map.
        float lx = pivotAt.x * (1 - scale.x) + scale.x * min.x;
        float ly = pivotAt.y * (1 - scale.y) + scale.y * min.y;
        const Frame& f = parent.frame;
        s.frame.sx = f.sx * scale.x;
        s.frame.sy = f.sy * scale.y;
        s.frame.tx = f.sx * lx + f.tx;
        s.frame.ty = f.sy * ly + f.ty;
        // Margins larger than the parent make the size negative; children then lay out in an empty
        // rect, not an inverted one.
        s.frame.size = {std::max(size.x, 0.f), std::max(size.y, 0.f)};
    }
    // Angles are only added up for the node. The rect stays axis-aligned, so hits and clips ignore
    // rotation.
    s.node.rotation += child.transform().LocalEulerAngles().z;
    s.node.rect = space.ToScreen(s.frame);
    // Follows the vertical scale alone, and stays positive when the box is flipped.
    s.node.scale = space.scale * std::fabs(s.frame.sy);

    for (const auto& c : child.Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (g && g->IsActiveAndEnabled()) {
            // The reset comes before this group's own values are applied, so it drops the
            // ancestors' influence but not its own.
            if (g->ignoreParentGroups) {
                s.node.group = {};
            }
            // Alphas multiply, so 0.8 under 0.5 gives 0.4, while a single false switches off
            // either flag for the subtree.
            s.node.group.alpha *= g->alpha;
            s.node.group.interactable = s.node.group.interactable && g->interactable;
            s.node.group.blocksRaycasts = s.node.group.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (const RectMask2D* m = child.GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
        // Nested masks can only narrow the clip. It is set on the masking node as well as passed
        // to its children.
        s.node.clip = s.node.clip ? Rect::Intersect(*s.node.clip, s.node.rect) : s.node.rect;
    }
    return s;
}

CanvasSpace SpaceOf(const Canvas& root) {
    return {root.ScaleFactor(), root.engine().input().screenSize.y};
}

// The size comes from the canvas, and the root's own RectTransform and local scale are not read.
// With nothing above it, ignoreParentGroups makes no difference here.
WalkState RootState(const Canvas& root, const CanvasSpace& space) {
    WalkState s;
    s.frame.size = root.SizeInReferencePixels();
    s.node.object = &root.gameObject();
    s.node.rect = space.ToScreen(s.frame);
    s.node.scale = space.scale;
    GameObject& g = root.gameObject();
    for (const auto& c : g.Components()) {
        auto* group = dynamic_cast<CanvasGroup*>(c.get());
        if (group && group->IsActiveAndEnabled()) {
            s.node.group.alpha *= group->alpha;
            s.node.group.interactable = s.node.group.interactable && group->interactable;
            s.node.group.blocksRaycasts = s.node.group.blocksRaycasts && group->blocksRaycasts;
        }
    }
    if (const RectMask2D* m = g.GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
        s.node.clip = s.node.rect;
    }
    return s;
}

// The chain from the root canvas object down to the object, empty when there is no enabled root canvas
// or something on the way is inactive.
std::vector<GameObject*> ChainOf(const GameObject& object) {
    std::vector<GameObject*> chain;
    for (GameObject* g = const_cast<GameObject*>(&object); g; g = g->transform().Parent()) {
        // This also tests objects above the canvas, so an inactive ancestor anywhere hides the
        // widget.
        if (!g->ActiveSelf() || g->IsDestroyPending()) {
            return {};
        }
        chain.push_back(g);
    }
    // The root canvas is the top-most object carrying an enabled Canvas.
    while (!chain.empty() && !EnabledCanvas(*chain.back())) {
        chain.pop_back();
    }
    // Collected from the object upwards; StateOf needs the root canvas at the front.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Adds a node before its children and siblings in order, which is the draw order that Raycast
// reads backwards.
void Walk(const WalkState& s, const CanvasSpace& space, std::vector<UiNode>& out, bool isLayerRoot) {
    GameObject& g = *s.node.object;
    if (!isLayerRoot) {
        // The whole subtree is left out here, as CollectUiNodes walks it separately. isLayerRoot
        // exempts the starting object, which would otherwise skip itself.
        if (const Canvas* c = EnabledCanvas(g); c && c->overrideSorting) {
            return; // drawn as its own layer
        }
    }
    out.push_back(s.node);
    for (GameObject* child : g.transform().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) {
            continue;
        }
        Walk(Descend(s, *child, space), space, out, false);
    }
}

std::optional<WalkState> StateOf(const GameObject& object, CanvasSpace* spaceOut) {
    std::vector<GameObject*> chain = ChainOf(object);
    if (chain.empty()) {
        return std::nullopt;
    }
    const Canvas* root = EnabledCanvas(*chain.front());
    CanvasSpace space = SpaceOf(*root);
    WalkState s = RootState(*root, space);
    // Starting from the root canvas even for a nested layer lets that layer inherit position,
    // groups and clips from ancestors outside it.
    for (size_t i = 1; i < chain.size(); ++i) {
        s = Descend(s, *chain[i], space);
    }
    if (spaceOut) {
        *spaceOut = space;
    }
    return s;
}

} // namespace

std::vector<UiNode> CollectUiNodes(Engine& engine) {
    // Only canvases are walked (the engine's registry), never the world's other objects.
    std::vector<Canvas*> layers;
    for (Canvas* candidate : engine.ObjectsOfType<Canvas>()) {
        GameObject& g = candidate->gameObject();
        Canvas* c = EnabledCanvas(g);
        // GetComponent yields one Canvas per object, so comparing it with the candidate keeps an
        // object with two from being walked twice.
        if (c == candidate && c->IsLayer() && !ChainOf(g).empty()) {
            layers.push_back(c);
        }
    }
    // Stable, so layers with equal sortingOrder keep the order in which the registry listed them.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiNode> out;
    for (Canvas* layer : layers) {
        CanvasSpace space;
        std::optional<WalkState> s = StateOf(layer->gameObject(), &space);
        if (s) {
            Walk(*s, space, out, true);
        }
    }
    return out;
}

std::optional<UiNode> UiNodeOf(const GameObject& object) {
    std::optional<WalkState> s = StateOf(object, nullptr);
    if (!s) {
        return std::nullopt;
    }
    return s->node;
}

} // namespace engine
