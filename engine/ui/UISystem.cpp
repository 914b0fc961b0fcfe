#include "engine/ui/UISystem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTree.h"

#include <ranges>

namespace engine {

namespace {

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
    return (h && h->AcceptsPointer()) ? h : nullptr;
}

void UISystem::OnInput(Engine& engine) {
    downOverUI_ = false;
    for (const PointerEvent& e : engine.input().Frame().pointer) {
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            Down(engine, e.position);
            break;
        case PointerEvent::Kind::Move:
            Move(e.position);
            break;
        case PointerEvent::Kind::Up:
            Up(engine, e.position);
            break;
        }
    }
}

void UISystem::OnSceneUnload(Engine&) {
    pressed_.Reset();
    dragCandidate_.Reset();
    dragging_.Reset();
    held_ = false;
    clickEligible_ = false;
}

void UISystem::Down(Engine& engine, Vec2 p) {
    if (held_) {
        Up(engine, lastPosition_); // a lost release: finish the old press first
    }
    held_ = true;
    pressPosition_ = lastPosition_ = p;
    GameObject* hit = Raycast(engine, p);
    downOverUI_ = downOverUI_ || hit != nullptr;
    PointerHandler* h = NearestHandler(hit);
    pressed_ = (h && h->AcceptsPointer()) ? MakeRef(h) : Ref<PointerHandler>{};
    PointerHandler* d = NearestDragHandler(hit);
    dragCandidate_ = (d && d->AcceptsPointer()) ? MakeRef(d) : Ref<PointerHandler>{};
    clickEligible_ = static_cast<bool>(pressed_);
    if (PointerHandler* ph = pressed_.Get()) {
        ph->OnPointerDown({p, p, {}});
    }
}

void UISystem::Move(Vec2 p) {
    if (!held_) {
        lastPosition_ = p;
        return;
    }
    PointerEventData data{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    if (!dragging_ && dragCandidate_ && Vec2::Distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = dragCandidate_;
        if (PointerHandler* ph = pressed_.Get(); ph && ph != dragging_.Get()) {
            // Another widget takes the gesture: the pressed one lets go without a click.
            ph->OnPointerUp(data);
            pressed_.Reset();
            clickEligible_ = false;
        }
        if (PointerHandler* dh = dragging_.Get()) {
            dh->OnBeginDrag(data);
        }
    }
    if (PointerHandler* dh = dragging_.Get()) {
        dh->OnDrag(data);
    }
}

void UISystem::Up(Engine& engine, Vec2 p) {
    if (!held_) {
        return;
    }
    held_ = false;
    PointerEventData data{p, pressPosition_, p - lastPosition_};
    lastPosition_ = p;
    Ref<PointerHandler> pressed = std::exchange(pressed_, {});
    Ref<PointerHandler> dragging = std::exchange(dragging_, {});
    dragCandidate_.Reset();
    if (PointerHandler* dh = dragging.Get()) {
        dh->OnEndDrag(data);
    }
    if (PointerHandler* ph = pressed.Get()) {
        ph->OnPointerUp(data);
        if (clickEligible_ && pressed.Get() && HandlerAt(engine, p) == pressed.Get()) {
            pressed->OnPointerClick(data);
        }
    }
    clickEligible_ = false;
}

} // namespace engine
