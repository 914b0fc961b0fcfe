#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or a
// parent; without one it stands on a static body of its own that follows its transform when the game
// moves it. Shapes scale with the transform's lossy scale (fighters grow by scaling their object).
// The collider's layer is its object's.

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/object/Component.h"

#include <array>
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Physics2D;
class Rigidbody2D;

// One convex piece of a collider, in the collider's own frame with its scale and offset applied.
struct ShapePiece {
    enum class Kind { Circle, Polygon, Edge } kind = Kind::Circle;
    Vec2 center;
    float radius = 0;
    std::array<Vec2, 8> points{};
    int count = 0;
};

class Collider2D : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The enabled body it moves with (none for a static collider).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // World bounds of its shapes (x, y the minimum corner, y up); empty while it is not in the world.
    Rect bounds() const;
    bool OverlapPoint(Vec2 point) const;
    // Its shapes as they stand in the world after the last step (world units, y up); nothing while it
    // is not in the world. For builders that need the geometry itself, such as the navigation mesh.
    void WorldShapes(std::vector<ShapePiece>& out) const;
    uint64_t creationId() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Rebuilds the shapes after a change of size or shape.
    void ShapeChanged();
    // Appends the collider's pieces for the given (absolute) lossy scale.
    virtual void BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const = 0;

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class LayerQueryIndex;

    Physics2D* physics_ = nullptr; // engine-owned; outlives every component
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr; // the static body of a collider without a rigidbody
    std::vector<b2Fixture*> fixtures_;
    uint64_t id_ = 0;
    size_t slot_ = 0;
    bool trigger_ = false;
    Vec2 offset_;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    Vec2 builtScale_{1, 1};
    int builtLayer_ = 0;             // the layer the fixtures filter with
    int sourceLayer_ = 0;            // the object's layer when they were built
    std::vector<uint64_t> partners_; // colliders it has a contact pair with
    Vec2 syncedPosition_;            // own body's pose when it last matched the transform
    float syncedRotation_ = 0;
    uint32_t syncedVersion_ = ~0u;  // the transform's Version() when pose and scale were last checked
    int indexedLayer_ = -1;         // the layer LayerQueryIndex lists it on
    size_t indexSlot_ = 0;          // its place in that layer's list
    std::vector<int> indexProxies_; // its fixtures' proxies in that layer's tree
};

} // namespace engine
