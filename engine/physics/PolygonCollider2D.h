#pragma once
// A simple polygon (convex or not) in its object's frame. Box2D takes convex pieces of at most 8
// vertices: a convex outline within that limit is one piece, anything else is cut into triangles.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than 3 usable points, or an outline without area, is logged and gives a unit square.
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace engine
