/*
 * Turns sideways drags into a turn of the target and passes taps on as an event. Without a target
 * a drag does nothing, but a tap still raises the event.
 */
#include "ui/DragRotation.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "ui/UiFade.h"

namespace Orb {

void DragRotation::OnDrag(const engine::PointerEventData& data) {
    if (!Target) {
        return;
    }
    engine::Transform& t = Target->transform();
    // A drag takes over from a running turn.
    if (Lumo::HasTweenRunner(engine()) && engine::tween::IsTweening(t)) {
        engine::tween::Kill(t);
    }
    engine::Vec3 angles = t.LocalEulerAngles();
    // At the default 0.5 degrees per pixel, dragging 100 px to the right changes the angle by -50.
    angles.y -= data.delta.x * DegreesPerPixel;
    t.SetLocalEulerAngles(angles);
}

void DragRotation::OnPointerClick(const engine::PointerEventData&) {
    EventOnPointerUp.Invoke();
}

} // namespace Orb
