#pragma once
// Turning objects: Rotate spins its object at RotateSpeed degrees a second per axis; RotateOnStart
// turns it once when it starts, by Angles or by a random amount up to Angles on each axis. Space::World
// turns about the world's axes (the parents' turn is kept), Space::Self about the object's own.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace Lumo {

enum class Space { World, Self };

// Adds Angles (degrees) to the object's rotation in Space.
void RotateBy(engine::Transform& T, engine::Vec3 Angles, Space In);

class Rotate : public engine::Component {
public:
    engine::Vec3 RotateSpeed;
    Space In = Space::Self;

protected:
    void Start() override;
    void Update() override;
};

class RotateOnStart : public engine::Component {
public:
    engine::Vec3 Angles;
    bool bRandomBetween = false;
    Space In = Space::Self;

protected:
    void Start() override;
};

} // namespace Lumo
