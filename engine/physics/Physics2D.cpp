#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerQueryIndex.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
// Longest cast: Box2D's tree needs a finite segment; arenas are a few dozen units across.
constexpr float kMaxCastDistance = 1e5f;

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(b2Vec2 v) {
    return {v.x, v.y};
}
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        break;
    }
    return b2_staticBody;
}
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// A polygon piece Box2D accepts: at least 3 points apart by more than its weld distance and an area
// it can take the mass of. Otherwise a minimal box at the piece's centre.
void MakePolygon(const ShapePiece& piece, b2PolygonShape& out) {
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
    Vec2 centre;
    float area = 0;
    for (int i = 0; i < piece.count; ++i) {
        centre += piece.points[size_t(i)] * (1.f / float(std::max(piece.count, 1)));
        area += Cross(piece.points[size_t(i)], piece.points[size_t((i + 1) % piece.count)]) * 0.5f;
    }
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

// Records contacts during the step and filters pairs by layer and by the ignore list.
class Physics2D::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(Physics2D& physics) : p_(physics) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        if (!p_.layers_.Collides(a->builtLayer_, b->builtLayer_)) {
            return false;
        }
        return p_.ignored_.empty() || !p_.ignored_.contains({a->id_, b->id_});
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        if (!p_.recording_) {
            return;
        }
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        bool swap = a->id_ > b->id_;
        Recorded r{swap ? b : a, swap ? a : b, begin, 0, {}, {0, 0}, {}, {}};
        if (begin && !fa->IsSensor() && !fb->IsSensor()) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            r.normal = swap ? -V2(wm.normal) : V2(wm.normal);
            b2Vec2 at = r.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
            Vec2 va = V2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
            Vec2 vb = V2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
            r.relVelocity = swap ? va - vb : vb - va;
            for (int i = 0; i < r.pointCount; ++i) {
                r.points[i] = V2(wm.points[i]);
                r.separations[i] = wm.separations[i];
            }
        }
        p_.recorded_.push_back(r);
    }

    Physics2D& p_;
};

Physics2D::Physics2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)), queryIndex_(std::make_unique<LayerQueryIndex>()) {
    layers_.Load(engine.contentDir() / "physics" / "Layers.json");
    // Bodies never sleep: the game moves things through transforms, and a sleeping body would miss
    // the triggers that come to it.
    world_->SetAllowSleeping(false);
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

Physics2D::~Physics2D() {
    // Normally every collider and body has left before the engine drops its systems.
    for (Collider2D* c : colliders_) {
        if (c) {
            c->physics_ = nullptr;
            c->fixtures_.clear();
            c->indexedLayer_ = -1;
            c->indexProxies_.clear();
            c->ownBody_ = nullptr;
            c->attached_ = nullptr;
        }
    }
    for (Rigidbody2D* b : bodies_) {
        if (b) {
            b->physics_ = nullptr;
            b->body_ = nullptr;
            b->colliders_.clear();
        }
    }
    recording_ = false;
    world_.reset();
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Physics2D>()) {
        return *p;
    }
    throw std::logic_error("the engine has no Physics2D: add the frame's systems (engine::AddFrameSystems)");
}

Vec2 Physics2D::gravity() const {
    return V2(world_->GetGravity());
}

void Physics2D::SetGravity(Vec2 gravity) {
    world_->SetGravity(B2(gravity));
}

size_t Physics2D::bodyCount() const {
    return static_cast<size_t>(world_->GetBodyCount());
}

size_t Physics2D::contactCount() const {
    return static_cast<size_t>(world_->GetContactCount());
}

// ---- bodies and colliders -------------------------------------------------------------------------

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
    rb.syncedPosition_ = pos;
    rb.syncedRotation_ = rot;
    rb.Apply();

    // Colliders already in the world that now belong to this body move onto it.
    std::vector<Collider2D*> found;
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
    rb.velocity_ = V2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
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
    rb.body_ = nullptr;
    rb.colliders_.clear();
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
    c.builtScale_ = {std::fabs(lossy.x), std::fabs(lossy.y)};
    c.sourceLayer_ = c.gameObject().layer;
    c.builtLayer_ = ValidLayer(c.sourceLayer_);

    std::vector<ShapePiece> pieces;
    c.BuildPieces(pieces, c.builtScale_);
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
            if (piece.count < 2 || (piece.points[1] - piece.points[0]).Length() < b2_linearSlop) {
                continue;
            }
            edge.SetTwoSided(place(piece.points[0]), place(piece.points[1]));
            def.shape = &edge;
            break;
        }
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    queryIndex_->Add(c);
}

void Physics2D::DestroyFixtures(Collider2D& c) {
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
        PairKey key = std::minmax(c.id_, partner);
        kinematicTouching_.erase(key);
        auto it = pairs_.find(key);
        if (it != pairs_.end()) {
            it->second.touching = 0; // reported again at the next step if the shapes still meet
            recheck_.push_back(key);
        }
    }
}

void Physics2D::Refilter(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) {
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
    c.physics_ = nullptr;

    // Its ignore list ends with it.
    for (auto it = ignored_.lower_bound({c.id_, 0}); it != ignored_.end() && it->first == c.id_;) {
        ignored_.erase({it->second, it->first});
        it = ignored_.erase(it);
    }
    // Everything it touched hears the exit now, while both sides still exist.
    std::vector<uint64_t> partners = std::move(c.partners_);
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
        return std::all_of(c.fixtures_.begin(), c.fixtures_.end(),
                           [](const b2Fixture* f) { return f->GetBody()->GetContactList() == nullptr; });
    };
    Refilter(Untouched(b) && !Untouched(a) ? b : a);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return ignored_.contains({a.id_, b.id_});
}

// ---- the step ------------------------------------------------------------------------------------

void Physics2D::SyncTransforms() {
    SyncBodiesFromTransforms(0);
}

void Physics2D::RelayerCollider(Collider2D& c) {
    queryIndex_->Remove(c);
    c.sourceLayer_ = c.gameObject().layer;
    c.builtLayer_ = ValidLayer(c.sourceLayer_);
    queryIndex_->Add(c);
    Refilter(c);
}

void Physics2D::FixturesMoved() {
    queryIndex_->WorldMoved();
}

void Physics2D::SyncBodiesFromTransforms(float dt) {
    bool moved = false;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb) {
            continue;
        }
        b2Body* body = rb->body_;
        const Transform& t = rb->transform();
        // An unchanged transform still matches the body; only the changed ones are read.
        if (t.Version() != rb->syncedVersion_) {
            Vec2 pos = t.Position().XY();
            float rot = t.WorldRotationZ();
            if (pos != rb->syncedPosition_ || rot != rb->syncedRotation_) {
                body->SetTransform(B2(pos), rot * kDegToRad);
                moved = true;
                rb->syncedPosition_ = pos;
                rb->syncedRotation_ = rot;
            }
            rb->syncedVersion_ = t.Version();
        }
        if (dt <= 0 || rb->type_ == RigidbodyType2D::Static) {
            continue;
        }
        if (rb->hasMoveTarget_ || rb->hasRotationTarget_) {
            if (!rb->restoreVelocity_) {
                rb->velocityBeforeMove_ = V2(body->GetLinearVelocity());
                rb->angularBeforeMove_ = body->GetAngularVelocity();
                rb->restoreVelocity_ = true;
            }
            if (rb->hasMoveTarget_) {
                body->SetLinearVelocity(B2((rb->moveTarget_ - V2(body->GetPosition())) / dt));
                rb->hasMoveTarget_ = false;
            }
            if (rb->hasRotationTarget_) {
                body->SetAngularVelocity((rb->rotationTarget_ * kDegToRad - body->GetAngle()) / dt);
                rb->hasRotationTarget_ = false;
            }
        }
        if (rb->constraints_ & RigidbodyConstraints2D::FreezeRotation) {
            body->SetAngularVelocity(0); // fixed rotation alone keeps a velocity set by hand
        }
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            b2Vec2 v = body->GetLinearVelocity();
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) {
                v.x = 0;
            }
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) {
                v.y = 0;
            }
            body->SetLinearVelocity(v);
        }
    }
    for (Collider2D* c : colliders_) {
        if (!c) {
            continue;
        }
        const Transform& t = c->transform();
        if (t.Version() == c->syncedVersion_) {
            if (c->gameObject().layer != c->sourceLayer_) {
                RelayerCollider(*c);
            }
            continue;
        }
        if (c->ownBody_) {
            Vec2 pos = t.Position().XY();
            float rot = t.WorldRotationZ();
            if (pos != c->syncedPosition_ || rot != c->syncedRotation_) {
                c->ownBody_->SetTransform(B2(pos), rot * kDegToRad);
                moved = true;
                c->syncedPosition_ = pos;
                c->syncedRotation_ = rot;
            }
        }
        Vec3 lossy = t.LossyScale();
        if (std::fabs(lossy.x) != c->builtScale_.x || std::fabs(lossy.y) != c->builtScale_.y) {
            Rebuild(*c);
        } else if (c->gameObject().layer != c->sourceLayer_) {
            RelayerCollider(*c);
        }
        c->syncedVersion_ = t.Version();
    }
    if (moved) {
        FixturesMoved();
    }
}

void Physics2D::SyncTransformsFromBodies() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || rb->type_ == RigidbodyType2D::Static) {
            continue;
        }
        b2Body* body = rb->body_;
        if (rb->restoreVelocity_) {
            body->SetLinearVelocity(B2(rb->velocityBeforeMove_));
            body->SetAngularVelocity(rb->angularBeforeMove_);
            rb->restoreVelocity_ = false;
        }
        b2Vec2 p = body->GetPosition();
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) {
                p.x = rb->syncedPosition_.x;
            }
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) {
                p.y = rb->syncedPosition_.y;
            }
            if (p != body->GetPosition()) {
                body->SetTransform(p, body->GetAngle());
            }
        }
        Transform& t = rb->transform();
        Vec3 world = t.Position();
        float rot = body->GetAngle() * kRadToDeg;
        if (world.x != p.x || world.y != p.y) {
            t.SetPosition({p.x, p.y, world.z});
            world = t.Position();
        }
        if (t.WorldRotationZ() != rot) {
            t.SetRotationZ(rot);
        }
        // What the transform reads back, so only the game's own moves count as teleports.
        rb->syncedPosition_ = world.XY();
        rb->syncedRotation_ = t.WorldRotationZ();
        rb->syncedVersion_ = t.Version();
    }
}

void Physics2D::OnSceneUnload(Engine&) {
    quiet_ = true; // until the next scene adds its first collider or body
}

void Physics2D::OnFixedStep(Engine&, float dt) {
    quiet_ = false;
    SyncBodiesFromTransforms(dt);
    world_->Step(dt, physics_settings::kVelocityIterations, physics_settings::kPositionIterations);
    ++steps_;
    SyncTransformsFromBodies();
    FixturesMoved();
    FindKinematicTriggers();
    ReportContacts();
    Compact();
}

void Physics2D::FindKinematicTriggers() {
    if (kinematicBodies_ == 0 && kinematicTouching_.empty()) {
        return;
    }
    struct Candidates final : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } query;
    std::map<PairKey, std::pair<Collider2D*, Collider2D*>> now;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb || rb->type_ != RigidbodyType2D::Kinematic) {
            continue;
        }
        for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
            query.found.clear();
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                world_->QueryAABB(&query, f->GetAABB(child));
            }
            for (b2Fixture* g : query.found) {
                b2Body* other = g->GetBody();
                if (other == rb->body_ || other->GetType() == b2_dynamicBody ||
                    (!f->IsSensor() && !g->IsSensor()) || !listener_->ShouldCollide(f, g)) {
                    continue;
                }
                bool touching = false;
                for (int32 i = 0; i < f->GetShape()->GetChildCount() && !touching; ++i) {
                    for (int32 j = 0; j < g->GetShape()->GetChildCount() && !touching; ++j) {
                        touching = b2TestOverlap(f->GetShape(), i, g->GetShape(), j,
                                                 rb->body_->GetTransform(), other->GetTransform());
                    }
                }
                if (touching) {
                    Collider2D* a = ColliderOf(f);
                    Collider2D* b = ColliderOf(g);
                    if (a->id_ > b->id_) {
                        std::swap(a, b);
                    }
                    now.try_emplace({a->id_, b->id_}, a, b);
                }
            }
        }
    }
    for (const auto& [key, pair] : now) {
        if (!kinematicTouching_.contains(key)) {
            recorded_.push_back({pair.first, pair.second, true, 0, {}, {0, 0}, {}, {}});
        }
    }
    for (const PairKey& key : kinematicTouching_) {
        if (!now.contains(key)) {
            ended_.push_back(key);
        }
    }
    kinematicTouching_.clear();
    for (const auto& entry : now) {
        kinematicTouching_.insert(entry.first);
    }
}

void Physics2D::ReportContacts() {
    std::vector<PairKey> keys;
    keys.reserve(recorded_.size() + recheck_.size());
    for (const Recorded& r : recorded_) {
        PairKey key{r.a->id_, r.b->id_};
        if (r.begin) {
            auto [it, inserted] = pairs_.try_emplace(key);
            PairState& p = it->second;
            if (inserted) {
                p.a = MakeRef(r.a);
                p.b = MakeRef(r.b);
                p.trigger = r.a->trigger_ || r.b->trigger_;
                r.a->partners_.push_back(r.b->id_);
                r.b->partners_.push_back(r.a->id_);
            }
            ++p.touching;
            if (!p.entered && r.pointCount > 0) {
                p.pointCount = r.pointCount;
                p.normal = r.normal;
                p.relVelocity = r.relVelocity;
                for (int i = 0; i < r.pointCount; ++i) {
                    p.points[i] = r.points[i];
                    p.separations[i] = r.separations[i];
                }
            }
            p.began = true;
        } else if (auto it = pairs_.find(key); it != pairs_.end() && it->second.touching > 0) {
            --it->second.touching;
        }
        keys.push_back(key);
    }
    recorded_.clear();
    for (const PairKey& key : ended_) {
        if (auto it = pairs_.find(key); it != pairs_.end() && it->second.touching > 0) {
            --it->second.touching;
        }
        keys.push_back(key);
    }
    ended_.clear();
    keys.insert(keys.end(), recheck_.begin(), recheck_.end());
    recheck_.clear();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const PairKey& key : keys) {
        Dispatch(key);
    }
}

void Physics2D::Dispatch(const PairKey& key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        return;
    }
    PairState& p = it->second;
    bool began = std::exchange(p.began, false);
    if (began && !p.entered) {
        Collider2D* a = p.a.Get();
        Collider2D* b = p.b.Get();
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled() ||
            a->gameObject().IsDestroyPending() || b->gameObject().IsDestroyPending()) {
            EndPair(key);
            return;
        }
        p.entered = true;
        Deliver(key, true);
        Deliver(key, false);
    }
    it = pairs_.find(key);
    if (it != pairs_.end() && it->second.touching == 0) {
        EndPair(key);
    }
}

void Physics2D::EndPair(const PairKey& key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        return;
    }
    PairState p = std::move(it->second);
    pairs_.erase(it);
    if (Collider2D* a = p.a.Get()) {
        std::erase(a->partners_, key.second);
    }
    if (Collider2D* b = p.b.Get()) {
        std::erase(b->partners_, key.first);
    }
    if (p.entered && !quiet_) {
        DeliverExit(p, true);
        DeliverExit(p, false);
    }
}

namespace {

Collision2D MakeCollision(Collider2D& self, Collider2D& other, int pointCount, const Vec2* points,
                          const float* separations, Vec2 normalSelfToOther, Vec2 otherVelocity) {
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.relativeVelocity = otherVelocity;
    col.contactCount = pointCount;
    for (int i = 0; i < pointCount; ++i) {
        col.contacts[size_t(i)] = {points[i], -normalSelfToOther, separations[i]};
    }
    return col;
}

} // namespace

void Physics2D::Deliver(const PairKey& key, bool toA) {
    auto found = pairs_.find(key);
    if (found == pairs_.end()) {
        return; // ended while the other side heard its enter
    }
    PairState* p = &found->second;
    Ref<Collider2D> self = toA ? p->a : p->b;
    Ref<Collider2D> other = toA ? p->b : p->a;
    if (!self || !other) {
        return;
    }
    std::vector<Ref<Component>> receivers;
    for (const auto& comp : self->gameObject().Components()) {
        receivers.push_back(MakeRef(comp.get()));
    }
    for (const Ref<Component>& r : receivers) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || !it->second.entered || !self || !other) {
            return; // the pair ended inside a callback; its exit has been sent
        }
        p = &it->second;
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled() || c->gameObject().IsDestroyPending()) {
            continue; // an object on its way out hears nothing more
        }
        if (p->trigger) {
            c->OnTriggerEnter2D(*other.Get());
        } else {
            Collision2D col =
                MakeCollision(*self.Get(), *other.Get(), p->pointCount, p->points, p->separations,
                              toA ? p->normal : -p->normal, toA ? p->relVelocity : -p->relVelocity);
            c->OnCollisionEnter2D(col);
        }
    }
}

void Physics2D::DeliverExit(const PairState& p, bool toA) {
    const Ref<Collider2D>& self = toA ? p.a : p.b;
    const Ref<Collider2D>& other = toA ? p.b : p.a;
    if (!self || !other) {
        return;
    }
    std::vector<Ref<Component>> receivers;
    for (const auto& comp : self->gameObject().Components()) {
        receivers.push_back(MakeRef(comp.get()));
    }
    for (const Ref<Component>& r : receivers) {
        if (!self || !other) {
            return;
        }
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled() || c->gameObject().IsDestroyPending()) {
            continue; // an object on its way out hears nothing more
        }
        if (p.trigger) {
            c->OnTriggerExit2D(*other.Get());
        } else {
            Collision2D col = MakeCollision(*self.Get(), *other.Get(), 0, p.points, p.separations,
                                            toA ? p.normal : -p.normal, toA ? p.relVelocity : -p.relVelocity);
            c->OnCollisionExit2D(col);
        }
    }
}

void Physics2D::Compact() {
    if (holes_ < 64 || holes_ * 4 < bodies_.size() + colliders_.size()) {
        return;
    }
    holes_ = 0;
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->slot_ = i;
    }
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->slot_ = i;
    }
}

void Physics2D::HashState(StateHasher& hasher) const {
    for (const Rigidbody2D* rb : bodies_) {
        if (!rb) {
            continue;
        }
        const b2Body* body = rb->body_;
        hasher.Add(rb->id_);
        hasher.Add(body->GetPosition().x);
        hasher.Add(body->GetPosition().y);
        hasher.Add(body->GetAngle());
        hasher.Add(body->GetLinearVelocity().x);
        hasher.Add(body->GetLinearVelocity().y);
        hasher.Add(body->GetAngularVelocity());
    }
}

// ---- queries -------------------------------------------------------------------------------------

std::vector<Collider2D*> Physics2D::CollidersOn(uint32_t mask, QueryTriggers triggers) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_) {
        if (c && !c->fixtures_.empty() && Passes(*c, mask, triggers)) {
            out.push_back(c);
        }
    }
    return out;
}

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

bool Physics2D::Passes(const Collider2D& c, uint32_t mask, QueryTriggers triggers) const {
    if (!((mask >> c.builtLayer_) & 1u)) {
        return false;
    }
    if (c.trigger_) {
        return triggers == QueryTriggers::Collide ||
               (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    }
    return true;
}

namespace {

// Sorts by distance then creation id and keeps the nearest hit of each collider.
void OrderHits(std::vector<RaycastHit2D>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.fraction != b.fraction) {
            return a.fraction < b.fraction;
        }
        return a.collider->creationId() < b.collider->creationId();
    });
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

bool CastInput(Vec2 direction, float& distance, Vec2& unit) {
    if (!Finite(direction) || direction.SqrLength() < 1e-12f || std::isnan(distance) || distance < 0) {
        return false;
    }
    unit = direction.Normalized();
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
                return -1;
            }
            RaycastHit2D h;
            h.collider = c;
            h.point = V2(point);
            h.normal = V2(normal);
            h.fraction = fraction;
            h.distance = fraction * length;
            h.centroid = h.point;
            out->push_back(h);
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

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t mask, QueryTriggers triggers) const {
    std::vector<RaycastHit2D> hits;
    Vec2 unit;
    if (!Finite(origin) || !std::isfinite(radius) || radius < 0 || !CastInput(direction, distance, unit)) {
        return hits;
    }
    radius = std::max(radius, physics_settings::kMinExtent);
    Vec2 end = origin + unit * distance;
    b2AABB box;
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
        return std::find(list.begin(), list.end(), a) < std::find(list.begin(), list.end(), b);
    });
    for (b2Fixture* f : cb.found) {
        Collider2D* c = ColliderOf(f);
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            RaycastHit2D h;
            h.collider = c;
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

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t mask,
                                   QueryTriggers triggers) const {
    auto hits = CircleCastAll(origin, radius, direction, distance, mask, triggers);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

namespace {

std::vector<Collider2D*> SortedUnique(std::vector<Collider2D*> found) {
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->creationId() < b->creationId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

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
                return true;
            }
            const b2Shape* shape = f->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                if (b2TestOverlap(shape, child, circle, 0, f->GetBody()->GetTransform(), *at)) {
                    found.push_back(c);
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
    box.lowerBound = {point.x - radius, point.y - radius};
    box.upperBound = {point.x + radius, point.y + radius};
    QueryBox(box, mask, [&cb](b2Fixture* f) { cb.ReportFixture(f); });
    return SortedUnique(std::move(cb.found));
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t mask, QueryTriggers triggers) const {
    auto found = OverlapCircleAll(point, radius, mask, triggers);
    return found.empty() ? nullptr : found.front();
}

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
    box.lowerBound = {point.x - b2_epsilon, point.y - b2_epsilon};
    box.upperBound = {point.x + b2_epsilon, point.y + b2_epsilon};
    QueryBox(box, mask, [&cb](b2Fixture* f) { cb.ReportFixture(f); });
    return SortedUnique(std::move(cb.found));
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask, QueryTriggers triggers) const {
    auto found = OverlapPointAll(point, mask, triggers);
    return found.empty() ? nullptr : found.front();
}

// ---- layer names on the current engine -----------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    return Physics2D::Of(Engine::Current()).layers().NameToLayer(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return Physics2D::Of(Engine::Current()).layers().LayerToName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return Physics2D::Of(Engine::Current()).layers().GetMask(names);
}

} // namespace engine
