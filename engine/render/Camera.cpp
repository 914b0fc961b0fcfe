/*
 * Converts points between world, viewport and screen space using one set of measures: ViewCenter,
 * OrthographicSize and Aspect. The screen conversions go through the viewport ones, so a change to
 * the view reaches them all. Each conversion and its reverse cancel out, depth included, while the
 * camera and screen size stay the same.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderWorld.h"

#include <cmath>

namespace engine {

Camera* Camera::Main(Engine& engine) {
    RenderWorld* world = RenderWorld::Find(engine);
    return world ? world->MainCamera() : nullptr;
}

Camera* Camera::Main() {
    return Engine::HasCurrent() ? Main(Engine::Current()) : nullptr;
}

void Camera::OnEnable() {
    RenderWorld::Of(engine()).Add(this);
}

void Camera::OnDisable() {
    RenderWorld::Of(engine()).Remove(this);
}

float Camera::OrthographicSize() const {
    // The clamp keeps the tangent finite near 180 degrees and the height above zero, which
    // PixelsPerUnit divides by. The defaults, 40 degrees at distance 30, give 30 * tan(20), about
    // 10.92 units.
    float fov = math::Clamp(fieldOfView, 1.f, 179.f);
    return std::max(distance, 0.01f) * std::tan(fov * 0.5f * 3.14159265f / 180.f);
}

Vec2 Camera::ScreenSize() const {
    Vec2 s = engine().input().screenSize;
    // At least one pixel per axis, because Aspect and ScreenToWorldPoint divide by these.
    return {std::max(s.x, 1.f), std::max(s.y, 1.f)};
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.x / s.y;
}

float Camera::PixelsPerUnit() const {
    return ScreenSize().y / (2 * OrthographicSize());
}

Vec2 Camera::ViewCenter() const {
    return transform().Position().XY() + shakeOffset;
}

WorldRect Camera::ViewRect() const {
    Vec2 c = ViewCenter();
    float h = OrthographicSize(), w = h * Aspect();
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec2 c = ViewCenter();
    float h = OrthographicSize(), w = h * Aspect();
    float depth = distance + world.z - transform().Position().z;
    return {(world.x - c.x) / (2 * w) + 0.5f, (world.y - c.y) / (2 * h) + 0.5f, depth};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 c = ViewCenter();
    float h = OrthographicSize(), w = h * Aspect();
    return {c.x + (viewport.x - 0.5f) * 2 * w, c.y + (viewport.y - 0.5f) * 2 * h,
            transform().Position().z - distance + viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 s = ScreenSize();
    // Viewport y runs up and screen y down: 0.75 on a 1080 pixel high screen becomes 270.
    return {v.x * s.x, (1 - v.y) * s.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 s = ScreenSize();
    return ViewportToWorldPoint({screen.x / s.x, 1 - screen.y / s.y, screen.z});
}

} // namespace engine
