/*
 * Puts a component's settings, pose and velocity onto a Box2D body, and answers queries from that
 * body while it exists. OnEnable and OnDisable register and unregister the component with
 * Physics2D; nothing here creates the body directly, so code that touches body_ tests it first.
 * Setters for settings and velocity also store the value in a field, which serves while there is
 * no body. Angles are degrees in this interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

void Rigidbody2D::OnEnable() {
    physics_ = &Physics2D::Of(engine());
    physics_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (physics_) {
        physics_->RemoveBody(*this);
    }
}

// Called after each settings change; without a body it does nothing, since the fields already hold
// the values. Of the constraints only the rotation bit is passed on, as a Box2D body has no
// setting that freezes one position axis.
void Rigidbody2D::Apply() {
    if (!body_) {
        return;
    }
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetBullet(bullet_);
    body_->SetFixedRotation((constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) {
        return;
    }
    if (body_ && physics_) {
        // A new body of the new type: Box2D drops the old one's contacts, which report again.
        Physics2D* physics = physics_;
        // Read before the removal, while the old body can still be asked for its velocity.
        velocity_ = velocity();
        physics->RemoveBody(*this);
        // Changed between the two calls, so that removal sees the old type and adding sees the new
        // one.
        type_ = type;
        physics->AddBody(*this);
        return;
    }
    type_ = type;
}

Vec2 Rigidbody2D::position() const {
    return body_ ? Vec2{body_->GetPosition().x, body_->GetPosition().y} : transform().Position().XY();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D position is not finite; ignored", gameObject().Name());
        return;
    }
    Vec3 world = transform().Position();
    transform().SetPosition({p.x, p.y, world.z});
    if (body_) {
        body_->SetTransform({p.x, p.y}, body_->GetAngle());
        physics_->FixturesMoved();
        // Read back from the transform instead of copying p, so the record equals what the
        // transform itself reports.
        syncedPosition_ = transform().Position().XY();
    }
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().WorldRotationZ();
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    transform().SetRotationZ(degrees);
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
        physics_->FixturesMoved();
        syncedRotation_ = transform().WorldRotationZ();
    }
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? Vec2{body_->GetLinearVelocity().x, body_->GetLinearVelocity().y} : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v)) {
        Log::Error("Rigidbody2D velocity is not finite; ignored", gameObject().Name());
        return;
    }
    velocity_ = v;
    if (body_) {
        body_->SetLinearVelocity({v.x, v.y});
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (body_) {
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

// Only records the target; this call moves neither body nor transform. A second call before the
// target is used replaces it.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Finite(p)) {
        Log::Error("Rigidbody2D MovePosition target is not finite; ignored", gameObject().Name());
        return;
    }
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) {
        return;
    }
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

// Dropped, not kept for later, without a dynamic body. With a mass of 2, an impulse of 4 adds 2 to
// the speed at once, while a force of 4 adds about 0.033 over one step of 1/60 s. The true
// argument wakes a sleeping body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !Finite(force) || type_ != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body_->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque) || type_ != RigidbodyType2D::Dynamic) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::SetConstraints(uint32_t constraints) {
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = std::isfinite(scale) ? scale : 0.f;
    Apply();
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative, NaN and infinite values all become 0, whereas the pose and velocity setters keep
    // the old value on bad input.
    linearDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0.f;
    Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) && drag > 0 ? drag : 0.f;
    Apply();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    Apply();
}

// Box2D also gives static and kinematic bodies a mass of 0, so 0 does not prove that there is no
// body; check before dividing.
float Rigidbody2D::mass() const {
    return body_ ? body_->GetMass() : 0.f;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) {
        body_->SetAwake(true);
    }
}

} // namespace engine
