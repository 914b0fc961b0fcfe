#pragma once
// The on-screen fixed joystick: a background circle and a handle. A pointer that goes down on it owns
// it until that pointer goes up, wherever it moves meanwhile; other pointers (a second finger on the
// fire button) pass it by. Its direction is the handle's offset from the centre over the handle's
// range (handleRange times the background's radius), at most length 1, and zero inside the dead zone
// and when released. +y is up. It reports its direction to the engine's Input, whose Move() prefers
// it over keys and controllers while it points somewhere.

#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Image;
class RectTransform;

class Joystick : public PointerHandler {
public:
    Ref<Image> background;
    Ref<Image> handle;
    float handleRange = 1.f; // how far the handle travels, in background radii
    float deadZone = 0.1f;   // part of the range that still reads as centred

    Vec2 Direction() const { return direction_; }
    bool IsHeld() const { return pointerId_ >= 0; }
    // The pointer that holds it, -1 when released.
    int32_t PointerId() const { return pointerId_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    void Release();
    void Report(Vec2 direction);

    Vec2 direction_;
    int32_t pointerId_ = -1;
};

// A joystick of the given size whose centre sits at anchor (+ offset), with its background and
// handle images (sprite addresses; empty: flat rectangles). The handle is a
// child named "Handle", 40% of the size.
Joystick* CreateJoystick(std::string name, GameObject* parent, Vec2 anchor, Vec2 size,
                         std::string backgroundSprite = {}, std::string handleSprite = {}, Vec2 offset = {});

} // namespace engine
