#pragma once
// An axis-aligned box in its object's frame (so it turns with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    // A size with a side that is not positive is logged and replaced by (1, 1).
    void SetSize(Vec2 size);

protected:
    void BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace engine
