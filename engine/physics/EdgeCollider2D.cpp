/*
 * Filters a list of points into a usable chain, then emits one edge piece per segment. SetPoints
 * settles the point count and the loop flag before the rebuild, so BuildPieces can rely on them.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <cmath>

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points, bool loop) {
    std::vector<Vec2> kept;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        // Compared with the last point kept, so only consecutive repeats go; a chain may return to
        // an earlier point.
        if (kept.empty() || kept.back() != p) {
            kept.push_back(p);
        }
    }
    if (kept.size() < 2) {
        Log::Error("EdgeCollider2D needs at least 2 distinct points; it has no segments",
                   gameObject().Name());
        kept.clear();
    }
    if (kept.size() != points.size() && kept.size() >= 2) {
        Log::Warning("EdgeCollider2D dropped repeated or non-finite points", gameObject().Name());
    }
    points_ = std::move(kept);
    // With two points the closing segment would only retrace the first, so a loop needs three.
    loop_ = loop && points_.size() >= 3;
    ShapeChanged();
}

void EdgeCollider2D::BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const {
    auto at = [&](size_t i) {
        Vec2 p = points_[i] + offset();
        return Vec2{p.x * scale.x, p.y * scale.y};
    };
    size_t n = points_.size();
    // Four points give three segments, or four when looped. Testing n < 2 first keeps n - 1 from
    // wrapping around at zero.
    size_t segments = n < 2 ? 0 : (loop_ ? n : n - 1);
    for (size_t i = 0; i < segments; ++i) {
        ShapePiece piece;
        piece.kind = ShapePiece::Kind::Edge;
        piece.count = 2;
        piece.points[0] = at(i);
        // The modulo matters only for a loop, where the last segment ends at point 0.
        piece.points[1] = at((i + 1) % n);
        out.push_back(piece);
    }
}

} // namespace engine
