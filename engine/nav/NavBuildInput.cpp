/*
 * Builds box obstacles and folds a mesh's whole build input into one 64-bit number, which changes
 * when the fields or the order of obstacles and points change, barring collisions.
 */
#include "engine/nav/NavBuildInput.h"

#include <cstring>

namespace engine {

namespace {

class Fnv {
public:
    void Float(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof(bits));
        Word(bits);
    }
    void Word(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Shifting takes the lowest byte first whatever the machine's byte order, so the
            // result doesn't depend on it.
            hash_ = (hash_ ^ ((v >> (8 * i)) & 0xffu)) * 1099511628211ull;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

} // namespace

NavObstacle NavObstacle::Box(Vec2 center, Vec2 size) {
    Vec2 h = size * 0.5f;
    // Counter-clockwise from the minimum corner: size (2, 4) around (0, 0) starts at (-1, -2).
    return Polygon({{center.x - h.x, center.y - h.y},
                    {center.x + h.x, center.y - h.y},
                    {center.x + h.x, center.y + h.y},
                    {center.x - h.x, center.y + h.y}});
}

uint64_t NavBuildInput::Hash() const {
    Fnv h;
    h.Float(bounds.x);
    h.Float(bounds.y);
    h.Float(bounds.width);
    h.Float(bounds.height);
    h.Float(agentRadius);
    h.Float(cellSize);
    h.Float(minRegionArea);
    h.Float(maxEdgeLength);
    // The counts mark where each list ends.
    h.Word(static_cast<uint32_t>(obstacles.size()));
    for (const NavObstacle& o : obstacles) {
        h.Word(static_cast<uint32_t>(o.shape));
        h.Word(static_cast<uint32_t>(o.points.size()));
        for (Vec2 p : o.points) {
            h.Float(p.x);
            h.Float(p.y);
        }
        h.Float(o.center.x);
        h.Float(o.center.y);
        h.Float(o.radius);
    }
    return h.Value();
}

} // namespace engine
