#pragma once
// Drag to turn the lobby's displayed form. A press on it starts a drag once the pointer has moved
// more than ROTATE_THRESHOLD (squared world units) from where it went down; while dragging the form
// turns about its own axes by the pointer's sideways speed, and after the release it keeps turning,
// slowing by 10 % a frame. A press released without dragging is a tap (OnPointerUpEvent); fast,
// long swipes raise EventOnFastRotation.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace Orb {

class DragRotateTag : public engine::PointerHandler {
public:
    // Without a camera the screen maps to the world at this many reference pixels per unit.
    static constexpr float kReferencePixelsPerUnit = 100;

    engine::Event<> EventOnFastRotation;
    engine::Ref<engine::Camera> Cam; // the main camera when unset
    engine::Ref<engine::GameObject> HeroVisual;
    engine::Vec3 RotationAxis{0, 1, 0};
    bool bUseCanvasRaycater = true;
    engine::Vec3 PrevMousePos;
    engine::Vec3 DeltaPos;
    engine::Vec3 ClickPos;
    bool bRaycastHit = false;
    bool bMoved = false;
    bool bPointerDown = false;
    float ROTATE_THRESHOLD = 1;
    float RotationSpeed = 10;
    engine::Event<> OnPointerUpEvent;
    float CummulativeDeltaPosX = 0;
    double LastRotationTime = 0;
    float FastRotationThreshold = 3500;

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // The pointer at a screen point, on the world plane (z 0).
    engine::Vec3 WorldPoint(engine::Vec2 Screen) const;

protected:
    void Update() override;

private:
    bool HitsHeroVisual(engine::Vec3 World) const;
};

} // namespace Orb
