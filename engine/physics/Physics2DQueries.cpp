// Queries: rays, circle casts and overlaps, in distance then creation order.
#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerQueryIndex.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cmath>
#include <stdexcept>

namespace engine {

using namespace box2d_glue;

// Lists by layer and trigger rule alone, without any shape test. Null slots and colliders that
// have no fixtures are left out.
std::vector<Collider2D*> Physics2D::CollidersOn(uint32_t mask, QueryTriggers triggers) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_) {
        if (c && !c->fixtures_.empty() && Passes(*c, mask, triggers)) {
            out.push_back(c);
        }
    }
    return out;
}

// Hands over the fixtures whose boxes may overlap the given one, from the layer index if it serves
// this mask and otherwise from the world's tree. The tree knows nothing of masks or triggers, so
// the report must call Passes and do its own exact shape test.
template <class Report> void Physics2D::QueryBox(const b2AABB& box, uint32_t mask, Report&& report) const {
    if (queryIndex_->Serves(mask)) {
        queryIndex_->Query(box, mask, report);
        return;
    }
    struct Callback final : b2QueryCallback {
        std::remove_reference_t<Report>* report;
        bool ReportFixture(b2Fixture* f) override {
            (*report)(f);
            return true;
        }
    } cb;
    cb.report = &report;
    world_->QueryAABB(&cb, box);
}

// Checks the layer bit first, then the trigger rule. A collider built on layer 3 needs bit 3, so
// mask 8 accepts it and mask 7 does not.
bool Physics2D::Passes(const Collider2D& c, uint32_t mask, QueryTriggers triggers) const {
    if (!((mask >> c.builtLayer_) & 1u)) {
        return false;
    }
    if (c.trigger_) {
        // Triggers pass on an explicit Collide, or on UseGlobal while queriesHitTriggers is set.
        // Any other choice leaves them out.
        return triggers == QueryTriggers::Collide ||
               (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    }
    return true;
}

namespace {

// Sorts by distance then creation id and keeps the nearest hit of each collider.
void OrderHits(std::vector<RaycastHit2D>& hits) {
    // The creation id settles equal fractions, so the result does not depend on the order in which
    // Box2D reported the hits.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) {
            return a.fraction < b.fraction;
        }
        return a.collider->creationId() < b.collider->creationId();
    });
    // The hits are already sorted, so the first one of a collider is its nearest: of fractions 0.2
    // and 0.5 only 0.2 stays.
    std::vector<uint64_t> seen;
    std::erase_if(hits, [&](const RaycastHit2D& h) {
        uint64_t id = h.collider->creationId();
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            return true;
        }
        seen.push_back(id);
        return false;
    });
}

// Checks the direction and distance shared by the casts, writes the unit direction and caps the
// distance in place. NaN and negative distances fail, while infinity is accepted and cut to
// kMaxCastDistance. Zero passes, because a circle cast of no length is still an overlap test; the
// raycasts refuse it themselves.
bool CastInput(Vec2 direction, float& distance, Vec2& unit) {
    if (!Finite(direction) || direction.SqrLength() < 1e-12f || std::isnan(distance) || distance < 0) {
        return false;
    }
    unit = direction.Normalized();
    // Covers a short direction that Normalized turns into zero. (0.00001, 0) has a squared length
    // of about 1e-10, above the 1e-12 limit, and the division still gives (1, 0).
    if (unit == Vec2{}) {
        unit = direction / direction.Length();
    }
    distance = std::min(distance, kMaxCastDistance);
    return true;
}

} // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                                QueryTriggers triggers) const {
    std::vector<RaycastHit2D> hits;
    Vec2 unit;
    // Box2D needs a ray whose two ends differ, so a zero distance returns no hits.
    if (!Finite(origin) || !CastInput(direction, distance, unit) || distance <= 0) {
        return hits;
    }
    struct Callback final : b2RayCastCallback {
        const Physics2D* self;
        uint32_t mask;
        QueryTriggers triggers;
        float length;
        std::vector<RaycastHit2D>* out;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!self->Passes(*c, mask, triggers)) {
                // A result of -1 makes Box2D ignore this fixture and carry on with the ray
                // unchanged.
                return -1;
            }
            RaycastHit2D h;
            h.collider = c;
            h.point = V2(point);
            h.normal = V2(normal);
            h.fraction = fraction;
            // Box2D reports a fraction of the ray, so 0.25 on a ray of length 8 is a distance of
            // 2.
            h.distance = fraction * length;
            h.centroid = h.point;
            out->push_back(h);
            // Returning 1 leaves the ray at full length, so shapes behind this hit are reported
            // too.
            return 1;
        }
    } cb;
    cb.self = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.length = distance;
    cb.out = &hits;
    world_->RayCast(&cb, B2(origin), B2(origin + unit * distance));
    OrderHits(hits);
    return hits;
}

// Finds only the nearest hit and so needs no list or sort. With no hit, the result's collider
// stays unset.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask,
                                QueryTriggers triggers) const {
    RaycastHit2D best;
    Vec2 unit;
    if (!Finite(origin) || !CastInput(direction, distance, unit) || distance <= 0) {
        return best;
    }
    // Box2D clips the ray at each hit, so only nearer shapes are tested after the first.
    struct Callback final : b2RayCastCallback {
        const Physics2D* self;
        uint32_t mask;
        QueryTriggers triggers;
        RaycastHit2D* best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!self->Passes(*c, mask, triggers)) {
                return -1;
            }
            // Equal fractions go to the lower creation id, the same rule as in OrderHits, so this
            // agrees with the first hit of RaycastAll.
            if (!best->collider || fraction < best->fraction ||
                (fraction == best->fraction && c->creationId() < best->collider->creationId())) {
                best->collider = c;
                best->point = V2(point);
                best->normal = V2(normal);
                best->fraction = fraction;
            }
            return fraction;
        }
    } cb;
    cb.self = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.best = &best;
    world_->RayCast(&cb, B2(origin), B2(origin + unit * distance));
    best.distance = best.fraction * distance;
    best.centroid = best.point;
    return best;
}

// Gathers the fixtures near the swept circle, then tests each child shape twice: for an overlap at
// the start, and if there is none, for a hit along the way. OrderHits then leaves one hit per
// collider.
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t mask, QueryTriggers triggers) const {
    std::vector<RaycastHit2D> hits;
    Vec2 unit;
    if (!Finite(origin) || !std::isfinite(radius) || radius < 0 || !CastInput(direction, distance, unit)) {
        return hits;
    }
    // A radius of zero is allowed and raised to the minimum, before the box and the circle are
    // built from it.
    radius = std::max(radius, physics_settings::kMinExtent);
    Vec2 end = origin + unit * distance;
    b2AABB box;
    // Encloses the circle at both ends of its path. From (0, 0) with radius 1 and a distance of 4
    // along x, the box runs from (-1, -1) to (5, 1).
    box.lowerBound = {std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    box.upperBound = {std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform start;
    start.Set(B2(origin), 0);
    // Filtered while the tree is walked: a bullet's sweep passes through crowds of other bullets and
    // sensors that its mask never hits, and collecting them first made every cast pay for them.
    struct Callback final : b2QueryCallback {
        const Physics2D* self;
        uint32_t mask;
        QueryTriggers triggers;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (self->Passes(*ColliderOf(f), mask, triggers)) {
                found.push_back(f);
            }
            return true;
        }
    } cb;
    cb.self = this;
    cb.mask = mask;
    cb.triggers = triggers;
    QueryBox(box, mask, [&cb](b2Fixture* f) { cb.ReportFixture(f); });
    // In collider and fixture order, so the hits do not depend on the tree that found them.
    std::sort(cb.found.begin(), cb.found.end(), [](const b2Fixture* a, const b2Fixture* b) {
        const Collider2D* colliderA = ColliderOf(a);
        const Collider2D* colliderB = ColliderOf(b);
        if (colliderA != colliderB) {
            return colliderA->creationId() < colliderB->creationId();
        }
        const auto& list = colliderA->fixtures_;
        // Fixtures of one collider are ordered by their position in its list, since pointer values
        // would differ between runs.
        return std::find(list.begin(), list.end(), a) < std::find(list.begin(), list.end(), b);
    });
    for (b2Fixture* f : cb.found) {
        Collider2D* c = ColliderOf(f);
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            RaycastHit2D h;
            h.collider = c;
            // A shape already touched at the start is reported at the origin with a normal facing
            // back along the cast. It skips the shape cast, which looks for a first contact during
            // the motion.
            if (b2TestOverlap(shape, child, &circle, 0, xf, start)) {
                h.point = origin;
                h.normal = -unit;
                h.centroid = origin;
                hits.push_back(h);
                continue;
            }
            b2ShapeCastInput in;
            in.proxyA.Set(shape, child);
            in.proxyB.Set(&circle, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = B2(unit * distance);
            b2ShapeCastOutput out;
            // lambda is the part of the path covered before contact: 0.5 of a distance of 4 puts
            // the circle's centre 2 units along. With a distance of 0 only the overlap test above
            // counts.
            if (distance > 0 && b2ShapeCast(&out, &in) && out.lambda <= 1.f) {
                h.fraction = out.lambda;
                h.distance = out.lambda * distance;
                h.point = V2(out.point);
                h.normal = V2(out.normal);
                h.centroid = origin + unit * h.distance;
                hits.push_back(h);
            }
        }
    }
    OrderHits(hits);
    return hits;
}

// The hits come sorted, so the first is the nearest. Invalid input and a miss both give a default
// hit.
RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t mask,
                                   QueryTriggers triggers) const {
    auto hits = CircleCastAll(origin, radius, direction, distance, mask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

namespace {

// Sorting by creation id puts repeats of a collider next to each other, which std::unique needs,
// and gives the overlap results a fixed order.
std::vector<Collider2D*> SortedUnique(std::vector<Collider2D*> found) {
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationId() < b->creationId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

// Finds candidates by the circle's bounding box and keeps those whose shape really overlaps the
// circle. A negative or non-finite radius gives an empty list.
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t mask,
                                                     QueryTriggers triggers) const {
    if (!Finite(point) || !std::isfinite(radius) || radius < 0) {
        return {};
    }
    radius = std::max(radius, physics_settings::kMinExtent);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(B2(point), 0);
    struct Callback final : b2QueryCallback {
        const Physics2D* self;
        uint32_t mask;
        QueryTriggers triggers;
        const b2CircleShape* circle;
        const b2Transform* at;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!self->Passes(*c, mask, triggers)) {
                // Returning true only continues the search; false would end the whole query at the
                // first filtered fixture.
                return true;
            }
            const b2Shape* shape = f->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                if (b2TestOverlap(shape, child, circle, 0, f->GetBody()->GetTransform(), *at)) {
                    found.push_back(c);
                    // One touching child is enough for this fixture. Repeats from other fixtures
                    // of the same collider are removed by SortedUnique.
                    break;
                }
            }
            return true;
        }
    } cb;
    cb.self = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.circle = &circle;
    cb.at = &at;
    b2AABB box;
    // The box is larger than the circle: for radius 1 its corners lie about 1.41 from the centre,
    // which is why the callback tests the shapes again.
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    QueryBox(box, mask, [&cb](b2Fixture* f) { cb.ReportFixture(f); });
    return SortedUnique(std::move(cb.found));
}

// Returns the collider with the lowest creation id, not the one nearest to the point, or null if
// nothing overlaps.
Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t mask, QueryTriggers triggers) const {
    auto found = OverlapCircleAll(point, radius, mask, triggers);
    return found.empty() ? nullptr : found.front();
}

// Uses TestPoint, which asks whether the point lies inside the shape. Edge and chain shapes have
// no interior, so Box2D does not report them here.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask, QueryTriggers triggers) const {
    if (!Finite(point)) {
        return {};
    }
    struct Callback final : b2QueryCallback {
        const Physics2D* self;
        uint32_t mask;
        QueryTriggers triggers;
        b2Vec2 p;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (self->Passes(*c, mask, triggers) && f->TestPoint(p)) {
                found.push_back(c);
            }
            return true;
        }
    } cb;
    cb.self = this;
    cb.mask = mask;
    cb.triggers = triggers;
    cb.p = B2(point);
    b2AABB box;
    // The small margin serves only the box search; TestPoint decides with the exact point.
    box.lowerBound = {point.x - b2_epsilon, point.y - b2_epsilon};
    box.upperBound = {point.x + b2_epsilon, point.y + b2_epsilon};
    QueryBox(box, mask, [&cb](b2Fixture* f) { cb.ReportFixture(f); });
    return SortedUnique(std::move(cb.found));
}

// With several colliders under the point, the lowest creation id wins; null means there is none or
// the point is not finite.
Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask, QueryTriggers triggers) const {
    auto found = OverlapPointAll(point, mask, triggers);
    return found.empty() ? nullptr : found.front();
}

} // namespace engine
