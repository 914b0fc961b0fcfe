#pragma once
// A chain of line segments (arena walls). Segments are solid from both sides; with loop set the last
// point joins the first.

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than 2 distinct points is logged and leaves the chain without segments.
    void SetPoints(std::vector<Vec2> points, bool loop = false);
    bool loop() const { return loop_; }

protected:
    void BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

} // namespace engine
