#pragma once
// A circle; its radius scales with the larger of the transform's x and y scale.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    // A radius that is not positive is logged and replaced by 0.5.
    void SetRadius(float radius);

protected:
    void BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
