#pragma once
// The battle camera: orthographic, looking straight down the z axis at the arena plane. The game
// talks in field of view, so the half-height of the view is derived from it as a perspective camera
// standing `distance` units above its point would see it: halfHeight = distance * tan(fov / 2).
//
// Coordinates: screen points are in pixels with the origin at the top left and y down, like pointer
// input and the UI; viewport points run from (0, 0) at the bottom left to (1, 1) at the top right.
// A returned z is the depth in front of the camera's eye (distance + world z - the camera's z);
// conversions back put the point at that depth.
//
// The camera tagged "MainCamera" that was enabled first is the engine's main one (Camera::Main).

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

struct WorldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    bool Overlaps(const WorldRect& o) const {
        return o.xMax >= xMin && o.xMin <= xMax && o.yMax >= yMin && o.yMin <= yMax;
    }
};

class Camera final : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";
    static constexpr float kDefaultDistance = 30;

    float fieldOfView = 40; // vertical, degrees, clamped to (1, 179)
    float distance = kDefaultDistance;
    Color backgroundColor{0.09f, 0.11f, 0.16f, 1};
    // Added to the transform's position when drawing (camera shake); not part of the transform.
    Vec2 shakeOffset;

    // The first enabled "MainCamera" of the engine, or null.
    static Camera* Main(Engine& engine);
    static Camera* Main();

    float OrthographicSize() const; // half-height of the view in world units
    Vec2 ScreenSize() const;        // pixels, from the engine's input
    float Aspect() const;
    float PixelsPerUnit() const;
    // The centre of the view on the arena plane (transform plus shake).
    Vec2 ViewCenter() const;
    WorldRect ViewRect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
