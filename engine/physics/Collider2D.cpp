#include "engine/physics/Collider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics2D.h"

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
    if (!std::isfinite(density) || density < 0) {
        Log::Error("Collider density must be zero or more; using 1", gameObject().Name());
        density = 1;
    }
    density_ = density;
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::isfinite(friction) && friction > 0 ? friction : 0.f;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction_);
    }
}

void Collider2D::SetBounciness(float bounciness) {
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
    return {all.lowerBound.x, all.lowerBound.y, all.upperBound.x - all.lowerBound.x,
            all.upperBound.y - all.lowerBound.y};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint({point.x, point.y})) {
            return true;
        }
    }
    return false;
}

} // namespace engine
