/*
 * Connects Box2D's contact callbacks to the physics state. During a step Box2D asks the filter
 * whether two fixtures may touch, then announces begins and ends, which are appended to the
 * recorded list. No game callback runs from here, since the world is locked while it steps;
 * ReportContacts works through the list later.
 */
#pragma once
// The physics' Box2D callbacks, shared by its source files.

#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

namespace engine {

// Records contacts during the step and filters pairs by layer and by the ignore list.
class Physics2D::Listener final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(Physics2D& physics) : p_(physics) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const Collider2D* a = box2d_glue::ColliderOf(fa);
        const Collider2D* b = box2d_glue::ColliderOf(fb);
        if (!p_.layers_.Collides(a->builtLayer_, b->builtLayer_)) {
            return false;
        }
        return p_.ignored_.empty() || !p_.ignored_.contains({a->id_, b->id_});
    }
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
    void Record(b2Contact* contact, bool begin) {
        // Contacts that change while recording is off leave no trace in the list.
        if (!p_.recording_) {
            return;
        }
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = box2d_glue::ColliderOf(fa);
        Collider2D* b = box2d_glue::ColliderOf(fb);
        // Box2D's fixture order is arbitrary, so the record puts the smaller id first to match the
        // pair keys.
        bool swap = a->id_ > b->id_;
        Recorded r{swap ? b : a, swap ? a : b, begin, 0, {}, {0, 0}, {}, {}};
        // Ends and sensor contacts keep a point count of 0, which tells ReportContacts that there
        // is no contact data to store.
        if (begin && !fa->IsSensor() && !fb->IsSensor()) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            r.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            r.normal = swap ? -box2d_glue::V2(wm.normal) : box2d_glue::V2(wm.normal);
            b2Vec2 at = r.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
            Vec2 va = box2d_glue::V2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
            Vec2 vb = box2d_glue::V2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
            // Velocity of the record's second collider relative to its first, so a swap reverses
            // the subtraction just as it flips the normal.
            r.relVelocity = swap ? va - vb : vb - va;
            for (int i = 0; i < r.pointCount; ++i) {
                r.points[i] = box2d_glue::V2(wm.points[i]);
                r.separations[i] = wm.separations[i];
            }
        }
        p_.recorded_.push_back(r);
    }

    Physics2D& p_;
};

} // namespace engine
