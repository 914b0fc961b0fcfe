/*
 * Filters an outline of points and cuts it into convex pieces for Box2D. SetPoints drops unusable
 * points, falls back to a unit square, and stores the result counter-clockwise in points_; the
 * convexity test and the ear clipping rely on that order. BuildPieces works on an offset and
 * scaled copy, so points_ keeps the unscaled outline. Convex outlines become a fan of pieces,
 * others become triangles.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr size_t kMaxPieceVertices = 8; // Box2D's b2_maxPolygonVertices

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Shoelace formula: positive for counter-clockwise order, negative for clockwise. The unit
// square's four cross products are 0.5 each, so the result is 2 * 0.5 = 1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        a += Cross(p[i], p[(i + 1) % p.size()]);
    }
    return a * 0.5f;
}
bool IsConvex(const std::vector<Vec2>& p) { // counter-clockwise
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < 0) {
            return false;
        }
    }
    return true;
}
// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles (as index triples).
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<Vec2>& p) {
    std::vector<std::array<size_t, 3>> tris;
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) {
        idx[i] = i;
    }
    // Each pass removes one corner, so n points give n - 2 triangles. For (0,0), (4,0), (1,1),
    // (0,4), corner 0 is refused because (1,1) lies inside it, corner 1 gives {0, 1, 2}, and the
    // remaining {0, 2, 3} is the last triangle.
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            if (Cross(p[b] - p[a], p[c] - p[b]) <= 0) {
                continue; // reflex or flat corner
            }
            bool empty = true;
            for (size_t j : idx) {
                if (j != a && j != b && j != c && InTriangle(p[j], p[a], p[b], p[c])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                tris.push_back({a, b, c});
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            // Self-crossing outline: a fan of what is left is the best guess.
            for (size_t i = 1; i + 1 < idx.size(); ++i) {
                tris.push_back({idx[0], idx[i], idx[i + 1]});
            }
            return tris;
        }
    }
    tris.push_back({idx[0], idx[1], idx[2]});
    return tris;
}

} // namespace

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    std::vector<Vec2> kept;
    for (Vec2 p : points) {
        // A NaN would slip past the area test below, because comparisons with NaN are false.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        // 1e-8 is a squared distance, so a point closer than 0.0001 to one already kept is
        // dropped, including a last point that repeats the first.
        if (std::none_of(kept.begin(), kept.end(), [&](Vec2 q) { return (q - p).SqrLength() < 1e-8f; })) {
            kept.push_back(p);
        }
    }
    float area = kept.size() >= 3 ? SignedArea(kept) : 0.f;
    if (kept.size() < 3 || std::fabs(area) < 1e-6f) {
        Log::Error("PolygonCollider2D needs at least 3 points enclosing an area; using a unit square",
                   gameObject().Name());
        kept = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        // The square is already counter-clockwise; a positive area keeps it from being reversed.
        area = 1;
    }
    if (area < 0) {
        std::reverse(kept.begin(), kept.end());
    }
    if (kept.size() > kMaxPieceVertices) {
        Log::Info("PolygonCollider2D has more than 8 points; it is split into pieces", gameObject().Name());
    }
    points_ = std::move(kept);
    ShapeChanged();
}

void PolygonCollider2D::BuildPieces(std::vector<ShapePiece>& out, Vec2 scale) const {
    std::vector<Vec2> p;
    p.reserve(points_.size());
    for (Vec2 q : points_) {
        // The offset is scaled too: x 0.5 with offset 1 and scale 2 gives 3.
        Vec2 s = q + offset();
        p.push_back({s.x * scale.x, s.y * scale.y});
    }
    auto piece = [&](std::initializer_list<size_t> ids) {
        ShapePiece s;
        s.kind = ShapePiece::Kind::Polygon;
        for (size_t i : ids) {
            s.points[size_t(s.count++)] = p[i];
        }
        out.push_back(s);
    };
    if (IsConvex(p)) {
        // A fan of convex pieces of at most 8 vertices each.
        for (size_t start = 1; start + 1 < p.size(); start += kMaxPieceVertices - 2) {
            // Advancing by 6 makes neighbouring pieces share p[0] and one more vertex, which
            // leaves no gap: 10 points give 0 to 7, then 0, 7, 8, 9.
            ShapePiece s;
            s.kind = ShapePiece::Kind::Polygon;
            s.points[size_t(s.count++)] = p[0];
            for (size_t i = start; i < p.size() && s.count < int(kMaxPieceVertices); ++i) {
                s.points[size_t(s.count++)] = p[i];
            }
            out.push_back(s);
        }
        return;
    }
    for (const auto& t : Triangulate(p)) {
        piece({t[0], t[1], t[2]});
    }
}

} // namespace engine
