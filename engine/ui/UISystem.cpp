/*
 * Turns the frame's pointer events into widget callbacks. OnInput sends each event to Down, Move
 * or Up, which share one Pointer record per pointer id: Down chooses the handlers, Move may pass
 * the gesture from the pressed handler to a dragging one, and Up ends both and decides on the
 * click. Hit tests walk the nodes of CollectUiNodes backwards, so what is drawn last is found
 * first. The back key is handled after the pointer events and reuses the same hit test.
 */
#include "engine/ui/UISystem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace engine {

namespace {

// A raycastTarget graphic catches even with no handler beside it, so a plain panel stops a tap
// from reaching what lies behind it.
bool Catches(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (!c->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* graphic = dynamic_cast<const Graphic*>(c.get()); graphic && graphic->raycastTarget) {
            return true;
        }
        if (dynamic_cast<const PointerHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

PointerHandler* NearestHandler(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->transform().Parent()) {
        for (const auto& c : g->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->IsActiveAndEnabled()) {
                return h;
            }
        }
    }
    return nullptr;
}

// Climbs past handlers that do not want a drag. With a button inside a scroll view, NearestHandler
// gives the button and this gives the view, which is how one press can serve both.
PointerHandler* NearestDragHandler(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->transform().Parent()) {
        for (const auto& c : g->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->IsActiveAndEnabled() && h->WantsDrag()) {
                return h;
            }
        }
    }
    return nullptr;
}

} // namespace

GameObject* UISystem::Raycast(Engine& engine, Vec2 screen) {
    std::vector<UiNode> nodes = CollectUiNodes(engine);
    for (const UiNode& n : std::views::reverse(nodes)) {
        if (!n.group.blocksRaycasts || !n.rect.Contains(screen) || (n.clip && !n.clip->Contains(screen))) {
            continue;
        }
        if (Catches(*n.object)) {
            return n.object;
        }
    }
    return nullptr;
}

PointerHandler* UISystem::HandlerAt(Engine& engine, Vec2 screen) {
    PointerHandler* h = NearestHandler(Raycast(engine, screen));
    // Only the nearest handler is asked. If it refuses the pointer the result is null; its parents
    // get no chance.
    return (h && h->AcceptsPointer()) ? h : nullptr;
}

Button* UISystem::BackButtonOnTop(Engine& engine) {
    std::vector<UiNode> nodes = CollectUiNodes(engine);
    for (const UiNode& n : std::views::reverse(nodes)) {
        auto* b = n.object->GetComponent<Button>();
        if (!b || !b->answersBack || !b->IsActiveAndEnabled() || !b->IsInteractable() ||
            !n.group.blocksRaycasts) {
            continue;
        }
        // The test point is the centre of the visible part. A button spanning x 0 to 100 but
        // clipped at 40 is tested at x 20, and one clipped away entirely is skipped.
        const Rect r = n.clip ? Rect::Intersect(n.rect, *n.clip) : n.rect;
        if (!r.Empty() && HandlerAt(engine, r.Center()) == b) {
            return b;
        }
    }
    return nullptr;
}

bool UISystem::PointerCaptured() const {
    // Both are checked because a drag that takes over from another widget clears pressed and
    // leaves only dragging set.
    return std::ranges::any_of(pointers_, [](const auto& entry) {
        return static_cast<bool>(entry.second.pressed) || static_cast<bool>(entry.second.dragging);
    });
}

void UISystem::OnInput(Engine& engine) {
    // Cleared once per frame, then set by a Down that hits something; a release later in the same
    // frame does not unset it.
    downOverUI_ = false;
    for (const PointerEvent& e : engine.input().Frame().pointer) {
        Pointer& s = pointers_[e.id];
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(engine, s, e.position, e.id);
            break;
        case PointerEvent::Kind::Move:
            Move(s, e.position, e.id);
            break;
        case PointerEvent::Kind::Up:
            Up(engine, s, e.position, e.id);
            break;
        }
    }
    if (engine.input().Back()) {
        if (Button* b = BackButtonOnTop(engine)) {
            b->Press();
        }
    }
    // A finger that lifted is gone; the mouse (id 0) keeps its last position.
    std::erase_if(pointers_, [](const auto& entry) { return entry.first != 0 && !entry.second.held; });
}

void UISystem::OnSceneUnload(Engine&) {
    // Widgets get no OnPointerUp or OnEndDrag here. A later Up for a dropped id finds a fresh
    // record that is not held and does nothing.
    pointers_.clear();
}

void UISystem::Down(Engine& engine, Pointer& s, Vec2 p, int32_t id) {
    if (s.held) {
        Up(engine, s, s.lastPosition, id); // a lost release: finish the old press first
    }
    s.held = true;
    s.pressPosition = s.lastPosition = p;
    GameObject* hit = Raycast(engine, p);
    downOverUI_ = downOverUI_ || hit != nullptr;
    PointerHandler* h = NearestHandler(hit);
    s.pressed = (h && h->AcceptsPointer()) ? MakeRef(h) : Ref<PointerHandler>{};
    PointerHandler* d = NearestDragHandler(hit);
    s.dragCandidate = (d && d->AcceptsPointer()) ? MakeRef(d) : Ref<PointerHandler>{};
    s.clickEligible = static_cast<bool>(s.pressed);
    if (PointerHandler* ph = s.pressed.Get()) {
        ph->OnPointerDown({p, p, {}, id});
    }
}

void UISystem::Move(Pointer& s, Vec2 p, int32_t id) {
    if (!s.held) {
        s.lastPosition = p;
        return;
    }
    // Built before lastPosition moves on, since the delta is the step from the previous event, not
    // from the press.
    PointerEventData data{p, s.pressPosition, p - s.lastPosition, id};
    s.lastPosition = p;
    if (PointerHandler* ph = s.pressed.Get()) {
        ph->OnPointerMove(data);
    }
    // Distance is measured from the press point, so slow small steps add up. With a threshold of
    // 10, a press at (100, 100) starts dragging at (106, 108), which is exactly 10 away. A handler
    // that is both pressed and dragged keeps its press and can still be clicked.
    if (!s.dragging && s.dragCandidate && Vec2::Distance(p, s.pressPosition) >= dragThreshold) {
        s.dragging = s.dragCandidate;
        if (PointerHandler* ph = s.pressed.Get(); ph && ph != s.dragging.Get()) {
            // Another widget takes the gesture: the pressed one lets go without a click.
            ph->OnPointerUp(data);
            s.pressed.Reset();
            s.clickEligible = false;
        }
        if (PointerHandler* dh = s.dragging.Get()) {
            dh->OnBeginDrag(data);
        }
    }
    // The move that begins a drag also delivers its first OnDrag, right after OnBeginDrag.
    if (PointerHandler* dh = s.dragging.Get()) {
        dh->OnDrag(data);
    }
}

void UISystem::Up(Engine& engine, Pointer& s, Vec2 p, int32_t id) {
    if (!s.held) {
        return;
    }
    s.held = false;
    PointerEventData data{p, s.pressPosition, p - s.lastPosition, id};
    s.lastPosition = p;
    // The references leave the record before any callback runs, so widget code called from here
    // already sees this pointer as released.
    Ref<PointerHandler> pressed = std::exchange(s.pressed, {});
    Ref<PointerHandler> dragging = std::exchange(s.dragging, {});
    s.dragCandidate.Reset();
    if (PointerHandler* dh = dragging.Get()) {
        dh->OnEndDrag(data);
    }
    if (PointerHandler* ph = pressed.Get()) {
        ph->OnPointerUp(data);
        // The reference is read again because OnPointerUp has just run widget code, and the hit
        // test is repeated at the release point.
        if (s.clickEligible && pressed.Get() && HandlerAt(engine, p) == pressed.Get()) {
            pressed->OnPointerClick(data);
        }
    }
    s.clickEligible = false;
}

} // namespace engine
