/*
 * Connects a collider component to the physics world and reads its geometry back from the Box2D
 * fixtures. Enabling registers it with Physics2D, and disabling removes it. Changes that affect
 * shape or mass rebuild the fixtures, whereas friction and bounciness are written to the existing
 * ones. Setters also work while the collider is out of the world: the value is stored and there is
 * nothing to update.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace engine {

void Collider2D::OnEnable() {
    physics_ = nullptr;
    Physics2D::Of(engine()).AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (physics_) {
        physics_->RemoveCollider(*this);
    }
}

void Collider2D::ShapeChanged() {
    if (physics_) {
        physics_->Rebuild(*this);
    }
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == trigger_) {
        return;
    }
    trigger_ = trigger;
    // The pointer is copied so that adding again doesn't depend on what RemoveCollider leaves in
    // physics_. The new flag is already set by then.
    if (Physics2D* physics = physics_) {
        // A solid contact and a trigger are different pairs: end the old ones, let the new ones begin.
        physics->RemoveCollider(*this);
        physics->AddCollider(*this);
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Error("Collider offset is not finite; kept the old one", gameObject().Name());
        return;
    }
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Zero is accepted; negative or non-finite values become 1.
    if (!std::isfinite(density) || density < 0) {
        Log::Error("Collider density must be zero or more; using 1", gameObject().Name());
        density = 1;
    }
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    // Negative and non-finite values become 0. The fixtures take the new value directly, without a
    // rebuild.
    friction_ = std::isfinite(friction) && friction > 0 ? friction : 0.f;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction_);
    }
}

void Collider2D::SetBounciness(float bounciness) {
    // Non-finite gives 0, and the rest is limited to 0 to 1, so 1.5 is stored as 1.
    bounciness_ = std::isfinite(bounciness) ? std::clamp(bounciness, 0.f, 1.f) : 0.f;
    for (b2Fixture* f : fixtures_) {
        f->SetRestitution(bounciness_);
    }
}

Rect Collider2D::bounds() const {
    bool any = false;
    b2AABB all;
    for (const b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // The first box is copied rather than combined, since there is no earlier box to grow
            // from.
            if (any) {
                all.Combine(box);
            } else {
                all = box;
                any = true;
            }
        }
    }
    if (!any) {
        return {};
    }
    // Converts two corners to corner plus size: (1, 2) and (4, 6) become x 1, y 2, width 3, height
    // 4.
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

// Appends to out without clearing it, so a caller can gather several colliders in one list. Body
// transforms carry rotation and position but no scale, which is why the circle's radius is copied
// as it is.
void Collider2D::WorldShapes(std::vector<ShapePiece>& out) const {
    for (const b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* shape = f->GetShape();
        ShapePiece piece;
        switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            const b2Vec2 c = b2Mul(xf, circle->m_p);
            piece.kind = ShapePiece::Kind::Circle;
            piece.center = {c.x, c.y};
            piece.radius = circle->m_radius;
            break;
        }
        case b2Shape::e_polygon: {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            piece.kind = ShapePiece::Kind::Polygon;
            // Limited to the room in piece.points, so a polygon can't write past the array.
            piece.count = std::min<int>(polygon->m_count, static_cast<int>(piece.points.size()));
            for (int i = 0; i < piece.count; ++i) {
                const b2Vec2 p = b2Mul(xf, polygon->m_vertices[i]);
                piece.points[static_cast<size_t>(i)] = {p.x, p.y};
            }
            break;
        }
        case b2Shape::e_edge: {
            const auto* edge = static_cast<const b2EdgeShape*>(shape);
            const b2Vec2 a = b2Mul(xf, edge->m_vertex1), b = b2Mul(xf, edge->m_vertex2);
            piece.kind = ShapePiece::Kind::Edge;
            piece.points[0] = {a.x, a.y};
            piece.points[1] = {b.x, b.y};
            piece.count = 2;
            break;
        }
        default: // chains are split into edges when built; nothing else is made
            // Continues the fixture loop, skipping the push_back after the switch.
            continue;
        }
        out.push_back(piece);
    }
}

// Edges enclose no area, so Box2D's point test fails for them and an edge chain never overlaps a
// point.
bool Collider2D::OverlapPoint(Vec2 point) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint({point.x, point.y})) {
            return true;
        }
    }
    return false;
}

} // namespace engine
