/*
 * Turns a size and offset into one four-cornered polygon in the object's frame, with scale applied
 * but no rotation. A new size goes through ShapeChanged, which rebuilds a collider already in the
 * physics world.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsSettings.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::Error("BoxCollider2D size must be positive; using (1, 1)", gameObject().Name());
        size = {1, 1};
    }
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const {
    // Half extents: size (2, 1) at scale (3, 1) gives 3 and 0.5. The lower bound keeps a scale of
    // zero from collapsing the box.
    float hx = std::max(size_.x * scale.x * 0.5f, physics_settings::kMinExtent);
    float hy = std::max(size_.y * scale.y * 0.5f, physics_settings::kMinExtent);
    Vec2 c{offset().x * scale.x, offset().y * scale.y};
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Polygon;
    piece.count = 4;
    piece.points[0] = c + Vec2{-hx, -hy};
    piece.points[1] = c + Vec2{hx, -hy};
    piece.points[2] = c + Vec2{hx, hy};
    piece.points[3] = c + Vec2{-hx, hy};
    out.push_back(piece);
}

} // namespace engine
