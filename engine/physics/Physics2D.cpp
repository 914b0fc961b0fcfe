/*
 * Runs the Box2D world and carries poses between it and the game's transforms around the fixed
 * step. Before the step, transforms whose version changed push pose, scale and layer into their
 * bodies and colliders; after it, bodies that are not static write their pose back. The synced
 * pose and version kept on each component tell the two directions apart, so a body's own motion is
 * not mistaken for a teleport. The layer trees are marked stale before contacts are reported, so
 * queries made from callbacks see the moved world.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerQueryIndex.h"
#include "engine/physics/Physics2DListener.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <cmath>
#include <stdexcept>

namespace engine {

using namespace box2d_glue;

// The world starts without gravity; SetGravity turns it on.
Physics2D::Physics2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)), queryIndex_(std::make_unique<LayerQueryIndex>()) {
    layers_.Load(engine.contentDir() / "physics" / "Layers.json");
    // Bodies never sleep: the game moves things through transforms, and a sleeping body would miss
    // the triggers that come to it.
    world_->SetAllowSleeping(false);
    // Box2D keeps these two as raw pointers to the same object, which both records contacts and
    // decides which pairs may meet, so listener_ has to exist for as long as the world does.
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
}

Physics2D::~Physics2D() {
    // Normally every collider and body has left before the engine drops its systems.
    for (Collider2D* c : colliders_) {
        // Components may outlive this system, so each is put back into its out-of-the-world state.
        // Null physics_ makes a later removal return early, and the body and fixture pointers go
        // because the memory behind them is freed with the world.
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
    // Freed by hand because members are destroyed in reverse order of declaration: listener_ would
    // go before world_, which still points to it.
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

// ---- the step ------------------------------------------------------------------------------------

void Physics2D::SyncTransforms() {
    // With a dt of 0 only poses, scales and layers are pushed. Move targets wait for a real step,
    // since turning a distance into a velocity needs a time to divide by.
    SyncBodiesFromTransforms(0);
}

void Physics2D::RelayerCollider(Collider2D& c) {
    queryIndex_->Remove(c);
    // The object's raw layer is stored beside the validated one because the sync compares against
    // the raw value. If only the validated layer were kept, an object on a layer that ValidLayer
    // changes would look relayered at every sync.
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
                // A pose that differs from the last synced one was set by the game, so the body
                // jumps there without sweeping through what lies between. Rotations are degrees on
                // the transform and radians in Box2D.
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
            // The velocity of a move lasts one step: the body's own is saved here and put back in
            // SyncTransformsFromBodies. The flag keeps a pending save from being overwritten with
            // a move's velocity.
            if (!rb->restoreVelocity_) {
                rb->velocityBeforeMove_ = V2(body->GetLinearVelocity());
                rb->angularBeforeMove_ = body->GetAngularVelocity();
                rb->restoreVelocity_ = true;
            }
            if (rb->hasMoveTarget_) {
                // A move target is reached by velocity, so the body travels there and can make
                // contacts on the way. Going from x = 2 to x = 3 with a dt of 0.02 gives 1 / 0.02
                // = 50 units per second. The target is used up here and must be set again for
                // another step.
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
            // Zeroed after the move targets were applied, so a frozen axis wins over a requested
            // move. The solver can still push the body along it, which SyncTransformsFromBodies
            // undoes.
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
        // The layer is a plain field of the object, and setting it leaves the transform's version
        // alone, so it is compared even when the transform has not changed.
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
        // Box2D shapes cannot be rescaled in place, so a new scale means new fixtures. Only
        // magnitudes count: flipping x from 1 to -1 rebuilds nothing. Rebuild reads the layer
        // again as well, so the relayering branch is needed only without it. It leaves colliders_
        // itself unchanged, which keeps this loop valid.
        if (std::fabs(lossy.x) != c->builtScale_.x || std::fabs(lossy.y) != c->builtScale_.y) {
            Rebuild(*c);
        } else if (c->gameObject().layer != c->sourceLayer_) {
            RelayerCollider(*c);
        }
        c->syncedVersion_ = t.Version();
    }
    // One notice covers all the teleports above. Rebuilt and relayered colliders need none, as
    // they leave and enter the index themselves.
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
            // Whatever the step did to the velocity of a moved body is dropped here in favour of
            // the one it had before the move.
            body->SetLinearVelocity(B2(rb->velocityBeforeMove_));
            body->SetAngularVelocity(rb->angularBeforeMove_);
            rb->restoreVelocity_ = false;
        }
        b2Vec2 p = body->GetPosition();
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            // On a frozen axis the last synced coordinate replaces the solver's. A body synced at
            // (3, 4) and pushed to (3.2, 4.5) with only x frozen ends at (3, 4.5).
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
            // Depth is not simulated, so z is carried over. The position is read back because
            // passing through parent transforms can round it, and the stored value must equal what
            // the next sync will read.
            t.SetPosition({p.x, p.y, world.z});
            world = t.Position();
        }
        if (t.WorldRotationZ() != rot) {
            t.SetRotationZ(rot);
        }
        // What the transform reads back, so only the game's own moves count as teleports.
        rb->syncedPosition_ = world.XY();
        // Taken after both writes. An earlier version number would make the next sync examine a
        // transform that only physics had changed.
        rb->syncedRotation_ = t.WorldRotationZ();
        rb->syncedVersion_ = t.Version();
    }
}

void Physics2D::OnSceneUnload(Engine&) {
    quiet_ = true; // until the next scene adds its first collider or body
}

void Physics2D::OnFixedStep(Engine&, float dt) {
    // Taking a step also ends the quiet state, even if the new scene has added no collider or
    // body.
    quiet_ = false;
    SyncBodiesFromTransforms(dt);
    world_->Step(dt, physics_settings::kVelocityIterations, physics_settings::kPositionIterations);
    ++steps_;
    SyncTransformsFromBodies();
    // Comes after the write-back, which may itself shift bodies on frozen axes, and before the
    // reports, whose callbacks may run queries.
    FixturesMoved();
    FindKinematicTriggers();
    ReportContacts();
    Compact();
}

void Physics2D::HashState(StateHasher& hasher) const {
    // Bodies are visited in list order and hashed with their ids, so two runs agree only if they
    // also created their bodies in the same order. Colliders standing on their own static bodies
    // are not part of the hash.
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

// ---- layer names on the current engine -----------------------------------------------------------

int LayerMask::NameToLayer(std::string_view name) {
    // These lookups go through Physics2D::Of, so they throw std::logic_error when the current
    // engine has no physics system.
    return Physics2D::Of(Engine::Current()).layers().NameToLayer(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return Physics2D::Of(Engine::Current()).layers().LayerToName(layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return Physics2D::Of(Engine::Current()).layers().GetMask(names);
}

} // namespace engine
