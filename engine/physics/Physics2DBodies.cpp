// Bodies and colliders: their Box2D bodies and fixtures, layers and ignored pairs.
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

namespace {

// A polygon piece Box2D accepts: at least 3 points apart by more than its weld distance and an area
// it can take the mass of. Otherwise a minimal box at the piece's centre.
void MakePolygon(const ShapePiece& piece, b2PolygonShape& out) {
    // Box2D merges polygon points closer than half its linear slop, which could leave fewer than
    // three. The factor 1.1 applies to the squared distance, so the check is about 5% stricter in
    // length and rounding cannot let a pair through.
    const float weld = 0.5f * b2_linearSlop;
    bool ok = piece.count >= 3;
    for (int i = 0; ok && i < piece.count; ++i) {
        for (int j = i + 1; j < piece.count; ++j) {
            if ((piece.points[size_t(i)] - piece.points[size_t(j)]).SqrLength() <= weld * weld * 1.1f) {
                ok = false;
                break;
            }
        }
    }
    // The centre is the plain average of the points, and the area is the shoelace sum, signed by
    // winding. For a unit square around the origin each of the four edges adds 0.25, giving 1.
    Vec2 centre;
    float area = 0;
    for (int i = 0; i < piece.count; ++i) {
        centre += piece.points[size_t(i)] * (1.f / float(std::max(piece.count, 1)));
        area += Cross(piece.points[size_t(i)], piece.points[size_t((i + 1) % piece.count)]) * 0.5f;
    }
    // Either winding is accepted, hence the absolute value; Set builds the hull in its own order.
    if (ok && std::fabs(area) > physics_settings::kMinPieceArea) {
        b2Vec2 pts[b2_maxPolygonVertices];
        for (int i = 0; i < piece.count; ++i) {
            pts[i] = B2(piece.points[size_t(i)]);
        }
        out.Set(pts, piece.count);
        return;
    }
    out.SetAsBox(physics_settings::kMinExtent, physics_settings::kMinExtent, B2(centre), 0);
}

} // namespace

// Does nothing for a body already in the world. One that comes back after RemoveBody keeps its id
// but takes a new slot at the end of the list.
void Physics2D::AddBody(Rigidbody2D& rb) {
    if (rb.body_) {
        return;
    }
    quiet_ = false;
    rb.physics_ = this;
    if (rb.id_ == 0) {
        rb.id_ = nextId_++;
    }
    rb.slot_ = bodies_.size();
    bodies_.push_back(&rb);

    Transform& t = rb.transform();
    Vec2 pos = t.Position().XY();
    float rot = t.WorldRotationZ();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = B2(pos);
    def.angle = rot * kDegToRad;
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    if (rb.type_ == RigidbodyType2D::Kinematic) {
        ++kinematicBodies_;
    }
    // The transform's own values are stored, not the body's, so the next sync compares like with
    // like and sees no teleport.
    rb.syncedPosition_ = pos;
    rb.syncedRotation_ = rot;
    rb.Apply();

    // Colliders already in the world that now belong to this body move onto it.
    std::vector<Collider2D*> found;
    // body_ must be set by now, since Attach considers only rigidbodies that have one. A collider
    // under a nearer enabled body is rebuilt too, but its search stops at that body again.
    rb.gameObject().GetComponentsInChildren<Collider2D>(found, true);
    for (Collider2D* c : found) {
        if (c->physics_ && c->attached_ != &rb) {
            Rebuild(*c);
        }
    }
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) {
        return;
    }
    // Kept on the component, in degrees for the spin, so that AddBody can start the next Box2D
    // body with the same motion.
    rb.velocity_ = V2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    // A copy, because DestroyFixtures erases each collider from rb.colliders_ during the loop.
    std::vector<Collider2D*> moved = rb.colliders_;
    for (Collider2D* c : moved) {
        ForgetContacts(*c);
        DestroyFixtures(*c);
    }
    if (rb.type_ == RigidbodyType2D::Kinematic) {
        --kinematicBodies_;
    }
    recording_ = false;
    world_->DestroyBody(rb.body_);
    recording_ = true;
    // Cleared before the colliders are attached again; otherwise their search would find this body
    // and use a destroyed pointer.
    rb.body_ = nullptr;
    rb.colliders_.clear();
    // The slot is emptied and not erased, so the slots of other bodies stay right and a loop over
    // the list can go on.
    bodies_[rb.slot_] = nullptr;
    ++holes_;
    // Back to their own static bodies (or a body further up).
    for (Collider2D* c : moved) {
        if (c->physics_) {
            Attach(*c);
        }
    }
}

void Physics2D::AddCollider(Collider2D& c) {
    if (c.physics_) {
        return;
    }
    quiet_ = false;
    c.physics_ = this;
    if (c.id_ == 0) {
        c.id_ = nextId_++;
    }
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    Attach(c);
}

// Finds the nearest object upward that has a live rigidbody, works out the collider's pose in that
// body's frame, then makes one fixture for each usable piece. The collider must have no fixtures
// at this point; Rebuild and RemoveBody destroy the old ones first.
void Physics2D::Attach(Collider2D& c) {
    Rigidbody2D* rb = nullptr;
    for (GameObject* g = &c.gameObject(); g && !rb; g = g->transform().Parent()) {
        for (const auto& comp : g->Components()) {
            if (auto* r = dynamic_cast<Rigidbody2D*>(comp.get()); r && r->body_) {
                rb = r;
                break;
            }
        }
    }
    Transform& t = c.transform();
    Vec2 pos = t.Position().XY();
    float rot = t.WorldRotationZ();
    Vec2 relPos;
    float relRot = 0;
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
        if (&rb->gameObject() != &c.gameObject()) {
            float bodyRot = rb->transform().WorldRotationZ();
            // The world offset is turned back by the body's rotation. With the body at (10, 5)
            // turned 90 degrees and the collider at (10, 7), the offset (0, 2) becomes (2, 0).
            // Offsets are already in world units, so no scale is applied.
            relPos = Rotate(pos - rb->transform().Position().XY(), -bodyRot * kDegToRad);
            relRot = (rot - bodyRot) * kDegToRad;
        }
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(pos);
        def.angle = rot * kDegToRad;
        c.ownBody_ = world_->CreateBody(&def);
        c.syncedPosition_ = pos;
        c.syncedRotation_ = rot;
        body = c.ownBody_;
    }

    Vec3 lossy = t.LossyScale();
    // SyncBodiesFromTransforms compares these magnitudes with the current ones to decide on a
    // rebuild, so both places must drop the sign.
    c.builtScale_ = {std::fabs(lossy.x), std::fabs(lossy.y)};
    c.sourceLayer_ = c.gameObject().layer;
    c.builtLayer_ = ValidLayer(c.sourceLayer_);

    std::vector<ShapePiece> pieces;
    c.BuildPieces(pieces, c.builtScale_);
    // Takes a point from the collider's frame to the body's: rotation first, then the shift. On an
    // own static body both are zero and the point stays as it is.
    auto place = [&](Vec2 p) { return B2(relPos + Rotate(p, relRot)); };
    b2FixtureDef def;
    def.density = c.density_;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const ShapePiece& piece : pieces) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
        case ShapePiece::Kind::Circle:
            circle.m_p = place(piece.center);
            circle.m_radius = std::max(piece.radius, physics_settings::kMinExtent);
            def.shape = &circle;
            break;
        case ShapePiece::Kind::Polygon: {
            ShapePiece placed = piece;
            for (int i = 0; i < piece.count; ++i) {
                placed.points[size_t(i)] = V2(place(piece.points[size_t(i)]));
            }
            MakePolygon(placed, polygon);
            def.shape = &polygon;
            break;
        }
        case ShapePiece::Kind::Edge:
            // The continue skips the whole piece, so a segment shorter than Box2D's slop makes no
            // fixture. A collider can therefore be in the world with an empty fixture list.
            if (piece.count < 2 || (piece.points[1] - piece.points[0]).Length() < b2_linearSlop) {
                continue;
            }
            edge.SetTwoSided(place(piece.points[0]), place(piece.points[1]));
            def.shape = &edge;
            break;
        }
        // CreateFixture clones the shape, so the shapes local to this loop may go out of scope.
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    queryIndex_->Add(c);
}

void Physics2D::DestroyFixtures(Collider2D& c) {
    // Has to come first, while the fixtures that the index refers to still exist.
    queryIndex_->Remove(c);
    recording_ = false; // the pairs are settled by the caller
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_); // takes its fixtures along
        c.ownBody_ = nullptr;
    } else if (c.attached_ && c.attached_->body_) {
        for (b2Fixture* f : c.fixtures_) {
            c.attached_->body_->DestroyFixture(f);
        }
    }
    recording_ = true;
    c.fixtures_.clear();
    if (c.attached_) {
        std::erase(c.attached_->colliders_, &c);
        c.attached_ = nullptr;
    }
}

// Keeps the collider's id, slot and partners while its fixtures are replaced, so a pair that still
// touches afterwards can go on as the same pair. Contacts are forgotten first because destroying
// the fixtures is not recorded.
void Physics2D::Rebuild(Collider2D& c) {
    if (!c.physics_) {
        return;
    }
    ForgetContacts(c);
    DestroyFixtures(c);
    Attach(c);
}

void Physics2D::ForgetContacts(Collider2D& c) {
    for (uint64_t partner : c.partners_) {
        // Pairs are keyed with the lower id first: ids 12 and 7 give (7, 12) from either side.
        PairKey key = std::minmax(c.id_, partner);
        kinematicTouching_.erase(key);
        auto it = pairs_.find(key);
        if (it != pairs_.end()) {
            // The old fixtures' contacts will never report their end, so the count is reset by
            // hand; the recheck entry lets the pair exit if nothing touches again.
            it->second.touching = 0; // reported again at the next step if the shapes still meet
            recheck_.push_back(key);
        }
    }
}

void Physics2D::Refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
        // Box2D only flags the contacts and touches the proxies here; the filter is asked again
        // during the next step.
        f->Refilter();
    }
}

void Physics2D::RefilterAll() {
    for (Collider2D* c : colliders_) {
        if (c) {
            Refilter(*c);
        }
    }
}

void Physics2D::RemoveCollider(Collider2D& c) {
    if (!c.physics_) {
        return;
    }
    DestroyFixtures(c);
    colliders_[c.slot_] = nullptr;
    ++holes_;
    // From here on the collider counts as out of the world, before the exits below can run game
    // code.
    c.physics_ = nullptr;

    // Its ignore list ends with it.
    for (auto it = ignored_.lower_bound({c.id_, 0}); it != ignored_.end() && it->first == c.id_;) {
        // Each ignored pair is stored in both orders, so its mirror goes too. The mirror is a
        // different element, as a collider cannot ignore itself, and erasing it leaves the
        // iterator valid.
        ignored_.erase({it->second, it->first});
        it = ignored_.erase(it);
    }
    // Everything it touched hears the exit now, while both sides still exist.
    std::vector<uint64_t> partners = std::move(c.partners_);
    // The list was taken out first because EndPair can run callbacks, which must not change the
    // list being walked.
    c.partners_.clear();
    for (uint64_t partner : partners) {
        kinematicTouching_.erase(std::minmax(c.id_, partner));
        EndPair(std::minmax(c.id_, partner));
    }
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) {
        return;
    }
    if (!a.physics_ || !b.physics_) {
        Log::Warning("IgnoreCollision needs two enabled colliders", a.gameObject().Name());
        return;
    }
    if (ignore) {
        ignored_.insert({a.id_, b.id_});
        ignored_.insert({b.id_, a.id_});
    } else {
        ignored_.erase({a.id_, b.id_});
        ignored_.erase({b.id_, a.id_});
    }
    // One side is enough: refiltering a collider flags all its contacts (the a-b one among them) and
    // re-pairs its proxies (so an un-ignored pair comes back). Take a side whose body touches nothing
    // yet, such as a bullet just fired: refiltering the shooter instead walks every contact of its
    // body and re-pairs it, on every shot, which grew with the crowd around it.
    const auto Untouched = [](const Collider2D& c) {
        // A contact here means overlapping bounds, not only touching shapes. A collider without
        // fixtures counts as untouched.
        return std::all_of(c.fixtures_.begin(), c.fixtures_.end(),
                           [](const b2Fixture* f) { return f->GetBody()->GetContactList() == nullptr; });
    };
    // Side b is chosen only when it alone is untouched; in the other cases a is refiltered.
    Refilter(Untouched(b) && !Untouched(a) ? b : a);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    // One lookup is enough, as IgnoreCollision stores both orders.
    return ignored_.contains({a.id_, b.id_});
}

} // namespace engine
