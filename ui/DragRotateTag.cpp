/*
 * Turns pointer presses into taps, turns of HeroVisual and fast-rotation events. OnPointerDown
 * decides whether the press counts and notes where it landed, Update turns the pointer's movement
 * into a rotation each frame, and OnPointerUp raises the tap if the press never became a drag.
 * bMoved is cleared in Update after the release, so OnPointerUp can still read it.
 */
#include "ui/DragRotateTag.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "ui/UiFade.h"


namespace Orb {

namespace {
constexpr float kScreenDepth = 10;
constexpr float kSpinDecay = 0.9f;
constexpr double kFastRotationWindowSeconds = 2;
} // namespace

engine::Vec3 DragRotateTag::WorldPoint(engine::Vec2 Screen) const {
    if (const engine::Camera* Camera = Cam ? Cam.Get() : engine::Camera::Main(engine())) {
        engine::Vec3 P = Camera->ScreenToWorldPoint({Screen.x, Screen.y, kScreenDepth});
        P.z = 0;
        return P;
    }
    // Screen pixels are measured from the top left; the world's y points up.
    const engine::Vec2 Size = engine().input().screenSize;
    // Scales with the screen's height: at 960 pixels a unit is 50 pixels, so the point (100, 460)
    // maps to (2, 10). A height of 0 uses the unscaled value.
    const float PixelsPerUnit = kReferencePixelsPerUnit * (Size.y > 0 ? Size.y / 1920.f : 1.f);
    return {Screen.x / PixelsPerUnit, (Size.y - Screen.y) / PixelsPerUnit, 0};
}

bool DragRotateTag::HitsHeroVisual(engine::Vec3 World) const {
    const engine::GameObject* Visual = HeroVisual.Get();
    if (!Visual) {
        return false;
    }
    for (const engine::Collider2D* C : engine::Physics2D::Of(engine()).OverlapPointAll({World.x, World.y})) {
        // Walks up the parents so that a collider on a child of the visual counts as a hit.
        for (const engine::GameObject* G = C ? &C->gameObject() : nullptr; G; G = G->transform().Parent()) {
            if (G == Visual) {
                return true;
            }
        }
    }
    return false;
}

void DragRotateTag::OnPointerDown(const engine::PointerEventData& data) {
    const engine::Vec3 World = WorldPoint(data.position);
    bRaycastHit = bUseCanvasRaycater || HitsHeroVisual(World);
    if (bRaycastHit) {
        bPointerDown = true;
    }
    PrevMousePos = {};
    DeltaPos = {};
    ClickPos = World;
}

void DragRotateTag::OnPointerUp(const engine::PointerEventData&) {
    if (!bMoved && bPointerDown) {
        OnPointerUpEvent.Invoke();
    }
    bPointerDown = false;
}

void DragRotateTag::Update() {
    if (!bPointerDown) {
        bMoved = false;
        DeltaPos.x *= kSpinDecay;
    } else {
        const engine::Vec3 P = WorldPoint(engine().input().PointerPosition());
        // A near-zero PrevMousePos means no sample yet, so this frame only records one; otherwise
        // the first step would be measured from the world's origin.
        if (PrevMousePos.SqrLength() < 1e-10f) {
            PrevMousePos = P;
            return;
        }
        // Previous minus current, so a drag to the right gives a negative angle: 0.3 units at
        // speed 10 is -1 degree.
        DeltaPos = {(PrevMousePos.x - P.x) * RotationSpeed / 3.f,
                    (PrevMousePos.y - P.y) * RotationSpeed / 3.f, 0};
        PrevMousePos = P;
        if (!bMoved) {
            const float D = (ClickPos - P).SqrLength();
            const double Now = engine().time().timeSinceLevelLoad;
            // Reached only until the press becomes a drag. The sum restarts when the last drag
            // began more than 2 s ago; otherwise the squared distances of quick successive swipes
            // add up toward FastRotationThreshold.
            if (Now - LastRotationTime > kFastRotationWindowSeconds) {
                CummulativeDeltaPosX = 0;
            } else {
                CummulativeDeltaPosX += D;
                if (CummulativeDeltaPosX >= FastRotationThreshold) {
                    EventOnFastRotation.Invoke();
                    CummulativeDeltaPosX = 0;
                }
            }
            bMoved = D > ROTATE_THRESHOLD;
            if (bMoved) {
                LastRotationTime = Now;
            } else {
                // Below the threshold the form must not turn, or a slightly shaky tap would move
                // it.
                DeltaPos = {};
            }
        }
    }
    engine::GameObject* Visual = HeroVisual.Get();
    // bRaycastHit outlasts the release, which lets the decaying spin go on; a new press that
    // misses the form stops it.
    if (bRaycastHit && Visual && !engine::math::Approximately(DeltaPos.x, 0)) {
        engine::Transform& T = Visual->transform();
        // A drag takes over from a running turn.
        if (Lumo::HasTweenRunner(engine()) && engine::tween::IsTweening(T)) {
            engine::tween::Kill(T);
        }
        T.SetLocalEulerAngles(T.LocalEulerAngles() + RotationAxis * DeltaPos.x);
    } else {
        DeltaPos = {};
    }
}

} // namespace Orb
