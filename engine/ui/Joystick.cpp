/*
 * Turns one pointer's position into a stick direction, moves the handle image to match and hands
 * the direction to the engine's input. The pointer events filter on pointerId_ and lead to Follow
 * or Release, which pass their result through Report, the one place that stores direction_.
 * CreateJoystick builds the object tree and wires the two image references.
 */
#include "engine/ui/Joystick.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>

namespace engine {

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (IsHeld()) {
        return; // another finger already steers
    }
    pointerId_ = e.pointerId;
    Follow(e.position);
}

void Joystick::OnPointerMove(const PointerEventData& e) {
    if (e.pointerId == pointerId_) {
        Follow(e.position);
    }
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointerId_) {
        Release();
    }
}

void Joystick::OnDisable() {
    Release();
}

// Works in screen pixels, so the canvas scale cancels out: in a 200x200 box with handleRange 1 the
// radius is 100, and a pointer 50 px right of the centre gives (0.5, 0). Without a usable box the
// last direction stays.
void Joystick::Follow(Vec2 screen) {
    const RectTransform* rt = rectTransform();
    std::optional<Rect> box = ScreenRectOf(&gameObject());
    if (!rt || !box || box->width <= 0 || box->height <= 0) {
        return;
    }
    float radius = std::min(box->width, box->height) * 0.5f * handleRange;
    if (radius <= 0) {
        return;
    }
    Vec2 centre{box->x + box->width * 0.5f, box->y + box->height * 0.5f};
    // Screen y points down; the joystick's up is +y.
    Vec2 input{(screen.x - centre.x) / radius, (centre.y - screen.y) / radius};
    if (input.SqrLength() > 1) {
        input = input.Normalized();
    }
    if (RectTransform* h = handle ? handle->rectTransform() : nullptr) {
        // anchoredPosition is in reference pixels, so the travel is taken from RectSize and not
        // from the screen box.
        Vec2 size = rt->RectSize();
        h->anchoredPosition = input * (std::min(size.x, size.y) * 0.5f * handleRange);
    }
    // The dead zone affects only the reported direction; the handle has already moved.
    Report(input.Length() > deadZone ? input : Vec2{});
}

void Joystick::Release() {
    pointerId_ = -1;
    if (RectTransform* h = handle ? handle->rectTransform() : nullptr) {
        h->anchoredPosition = {};
    }
    Report({});
}

void Joystick::Report(Vec2 direction) {
    // Input hears about changes only, so a finger held still sends nothing.
    if (direction == direction_) {
        return;
    }
    direction_ = direction;
    engine().input().SetStick(direction);
}

Joystick* CreateJoystick(std::string name, GameObject* parent, Vec2 anchor, Vec2 size,
                         std::string backgroundSprite, std::string handleSprite, Vec2 offset) {
    GameObject* g = CreateUiObject(std::move(name), parent);
    RectTransform* rt = g->GetComponent<RectTransform>();
    rt->Place(anchor, size, offset);
    // Place set the pivot to the anchor; moving it to the middle puts the joystick's centre on
    // that point.
    rt->pivot = {0.5f, 0.5f};
    Image* back = g->AddComponent<Image>();
    back->sprite = std::move(backgroundSprite);
    back->preserveAspect = true;
    GameObject* h = CreateUiObject("Handle", g);
    h->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, size * 0.4f);
    Image* knob = h->AddComponent<Image>();
    knob->sprite = std::move(handleSprite);
    knob->preserveAspect = true;
    knob->raycastTarget = false;
    Joystick* j = g->AddComponent<Joystick>();
    j->background = MakeRef(back);
    j->handle = MakeRef(knob);
    return j;
}

} // namespace engine
