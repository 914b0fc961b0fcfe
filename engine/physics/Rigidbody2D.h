#pragma once
// A body in the 2D world. Colliders on its object and its children move with it.
//
// Box2D makes contacts only where at least one side is dynamic. Things the game moves itself (fighters,
// projectiles) are therefore dynamic bodies with zero gravity that the game positions through the
// transform or MovePosition; kinematic bodies touch dynamic ones only. Mark fast small bodies as
// bullets so they do not pass through thin walls.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

namespace RigidbodyConstraints2D {
constexpr uint32_t None = 0;
constexpr uint32_t FreezePositionX = 1;
constexpr uint32_t FreezePositionY = 2;
constexpr uint32_t FreezePosition = 3;
constexpr uint32_t FreezeRotation = 4;
constexpr uint32_t FreezeAll = 7;
} // namespace RigidbodyConstraints2D

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // World pose of the body (the transform follows it after each step). Setting teleports.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const; // degrees
    void SetRotation(float degrees);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Moves to the position over the next step, pushing what is in the way (a teleport would not).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return linearDrag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Continuous collision against other moving bodies (always on against static ones).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    float mass() const;
    bool IsAwake() const;
    void WakeUp();

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    uint64_t creationId() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    void Apply(); // pushes the settings to the body

    Physics2D* physics_ = nullptr; // engine-owned; outlives every component
    b2Body* body_ = nullptr;
    uint64_t id_ = 0;
    size_t slot_ = 0;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    uint32_t constraints_ = RigidbodyConstraints2D::None;
    float gravityScale_ = 0; // top-down: nothing falls
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool bullet_ = false;
    Vec2 velocity_; // kept while there is no body
    float angularVelocity_ = 0;
    Vec2 syncedPosition_; // the transform's pose when it last matched the body
    float syncedRotation_ = 0;
    uint32_t syncedVersion_ = ~0u; // the transform's Version() when the pose above was taken
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
    bool restoreVelocity_ = false; // a MovePosition/MoveRotation step borrowed the velocity
    Vec2 velocityBeforeMove_;
    float angularBeforeMove_ = 0;
    std::vector<Collider2D*> colliders_;
};

} // namespace engine
