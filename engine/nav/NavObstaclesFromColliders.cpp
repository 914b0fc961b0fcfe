/*
 * Turns the colliders on the masked layers into build input, piece by piece: circles and polygons
 * pass through as they are, and edges become thin quads.
 */
#include "engine/nav/NavObstaclesFromColliders.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <vector>

namespace engine {

namespace {

// Widens the segment by half the thickness on either side. With a = (0, 0), b = (2, 0) and
// thickness 0.1, side is (0, 0.05) and the corners run (0, -0.05), (2, -0.05), (2, 0.05), (0,
// 0.05).
NavObstacle ThinQuad(Vec2 a, Vec2 b) {
    Vec2 along = (b - a).Normalized();
    Vec2 side = Vec2{-along.y, along.x} * (kNavEdgeThickness * 0.5f);
    return NavObstacle::Polygon({a - side, b - side, b + side, a + side});
}

} // namespace

NavBuildInput NavInputFromColliders(Engine& engine, Rect walkableBounds, uint32_t obstacleMask,
                                    NavBuildInput settings) {
    settings.bounds = walkableBounds;
    settings.obstacles.clear();
    Physics2D& physics = Physics2D::Of(engine);
    physics.SyncTransforms();
    std::vector<ShapePiece> pieces;
    for (const Collider2D* collider : physics.CollidersOn(obstacleMask, QueryTriggers::Ignore)) {
        pieces.clear();
        collider->WorldShapes(pieces);
        for (const ShapePiece& piece : pieces) {
            switch (piece.kind) {
            case ShapePiece::Kind::Circle:
                settings.obstacles.push_back(NavObstacle::Circle(piece.center, piece.radius));
                break;
            case ShapePiece::Kind::Polygon:
                settings.obstacles.push_back(
                    NavObstacle::Polygon({piece.points.begin(), piece.points.begin() + piece.count}));
                break;
            case ShapePiece::Kind::Edge:
                // An edge this short has no usable direction to normalise, so it adds no obstacle.
                if (Vec2::Distance(piece.points[0], piece.points[1]) > 1e-5f) {
                    settings.obstacles.push_back(ThinQuad(piece.points[0], piece.points[1]));
                }
                break;
            }
        }
    }
    return settings;
}

} // namespace engine
