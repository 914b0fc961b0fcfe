/*
 * Produces a single circle piece and rebuilds it when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error("CircleCollider2D radius must be positive; using 0.5", gameObject().Name());
        radius = 0.5f;
    }
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const {
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.center = {offset().x * scale.x, offset().y * scale.y};
    // A circle can't become an ellipse, so the larger axis wins: radius 0.5 at scale (2, 3) gives
    // 1.5, while the offset still scales per axis.
    piece.radius = radius_ * std::max(scale.x, scale.y);
    out.push_back(piece);
}

} // namespace engine
