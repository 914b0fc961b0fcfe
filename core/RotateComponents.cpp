#include "core/RotateComponents.h"

#include "engine/Engine.h"
#include "engine/object/GameObject.h"

namespace Lumo {

void RotateBy(engine::Transform& T, engine::Vec3 Angles, Space In) {
    const engine::Vec3 Local = T.LocalEulerAngles();
    if (In == Space::Self) {
        T.SetLocalEulerAngles(Local + Angles);
        return;
    }
    // The arena is a plane: a world turn about z is a turn about the parent's z; x and y tilt the
    // object about its own axes either way.
    T.SetLocalEulerAngles({Local.x + Angles.x, Local.y + Angles.y, Local.z});
    T.SetRotationZ(T.WorldRotationZ() + Angles.z);
}

void Rotate::Start() {
    if (RotateSpeed.SqrLength() < 1e-10f) {
        SetEnabled(false);
    }
}

void Rotate::Update() {
    RotateBy(transform(), RotateSpeed * engine().time().deltaTime, In);
}

void RotateOnStart::Start() {
    engine::Vec3 By = Angles;
    if (bRandomBetween) {
        engine::Random& R = engine().random();
        By = {R.Range(0.f, Angles.x), R.Range(0.f, Angles.y), R.Range(0.f, Angles.z)};
    }
    RotateBy(transform(), By, In);
}

} // namespace Lumo
