// Contacts: kinematic triggers, the pairs the step reports and their callbacks after the step.
#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerQueryIndex.h"
#include "engine/physics/Physics2D.h"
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

// Box2D creates a contact only when at least one body is dynamic, so overlaps of a kinematic body
// with static or other kinematic ones are tested here. The overlaps found now are compared with
// kinematicTouching_: new pairs go to recorded_ as begins and vanished ones to ended_, and
// ReportContacts turns both into callbacks.
void Physics2D::FindKinematicTriggers() {
    // Remembered pairs keep this running after the last kinematic body has gone, so that they can
    // still be ended.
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
    // One entry per collider pair, however many fixtures or children overlap and even if two
    // kinematic bodies find each other.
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
                // Pairs with a dynamic body reach recorded_ through the listener and would be
                // counted twice here. One of the two fixtures must be a sensor, and the listener's
                // layer and ignore rules apply as in the step.
                if (other == rb->body_ || other->GetType() == b2_dynamicBody ||
                    (!f->IsSensor() && !g->IsSensor()) || !listener_->ShouldCollide(f, g)) {
                    continue;
                }
                bool touching = false;
                for (int32 i = 0; i < f->GetShape()->GetChildCount() && !touching; ++i) {
                    for (int32 j = 0; j < g->GetShape()->GetChildCount() && !touching; ++j) {
                        // The tree query compares only bounding boxes, so the shapes themselves
                        // are tested, child against child, until one pair touches.
                        touching = b2TestOverlap(f->GetShape(), i, g->GetShape(), j,
                                                 rb->body_->GetTransform(), other->GetTransform());
                    }
                }
                if (touching) {
                    Collider2D* a = ColliderOf(f);
                    Collider2D* b = ColliderOf(g);
                    // The smaller id goes first, so colliders 9 and 4 give the key {4, 9}
                    // whichever of them was the kinematic one.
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

// Folds the recorded begins and ends into pairs_, then dispatches each affected pair once. The
// touching count is per contact, not per collider: if two fixtures of one collider touch another
// collider, it reaches 2, one enter is sent, and the exit waits until both contacts have ended.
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
            // Until the enter is sent, a later begin with points replaces the stored ones. After
            // that the contact data stays as it was delivered.
            if (!p.entered && r.pointCount > 0) {
                p.pointCount = r.pointCount;
                p.normal = r.normal;
                p.relVelocity = r.relVelocity;
                for (int i = 0; i < r.pointCount; ++i) {
                    p.points[i] = r.points[i];
                    p.separations[i] = r.separations[i];
                }
            }
            // Remembers the begin even if the count is back at 0 by the time of dispatch, so a
            // touch that starts and ends within one step still gets its enter and then its exit.
            p.began = true;
        } else if (auto it = pairs_.find(key); it != pairs_.end() && it->second.touching > 0) {
            --it->second.touching;
        }
        keys.push_back(key);
    }
    // Emptied before any callback runs, so whatever a callback adds to these lists is left for the
    // next report.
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
    // Sorting makes the callback order depend on the ids and not on the order of the records, and
    // puts repeated keys side by side for std::unique.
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
            // The pair has not entered yet, so this drops it without an exit.
            EndPair(key);
            return;
        }
        // Must be set before Deliver, which stops on a pair that has not entered, and EndPair
        // sends an exit only for an entered pair.
        p.entered = true;
        Deliver(key, true);
        Deliver(key, false);
    }
    // The callbacks may have ended the pair, which leaves the earlier iterator and reference
    // invalid, so it is looked up again.
    it = pairs_.find(key);
    if (it != pairs_.end() && it->second.touching == 0) {
        EndPair(key);
    }
}

// Takes the pair out of pairs_ before sending the exits. A callback that ends the same pair again
// then finds nothing, and the exit goes out once.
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

// Describes the contact as self sees it. The normal is negated to point from the other collider
// towards self: with the other one to the right, (1, 0) becomes (-1, 0).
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
    // A callback may add or remove components, so the list is copied as Refs first and each one is
    // checked again before its call.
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
            // The stored normal and velocity run from a to b, so b gets them negated. If a moves
            // at (3, 0) and b rests, a hears (-3, 0) and b hears (3, 0).
            Collision2D col =
                MakeCollision(*self.Get(), *other.Get(), p->pointCount, p->points, p->separations,
                              toA ? p->normal : -p->normal, toA ? p->relVelocity : -p->relVelocity);
            c->OnCollisionEnter2D(col);
        }
    }
}

// Works from the state handed in, because EndPair has already erased the pair from the map. Exit
// collisions carry no contact points.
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

// Removes the null slots once there are at least 64 and they make up a quarter of both lists. With
// 64 holes, 200 slots are compacted (256 >= 200) but 300 are not.
void Physics2D::Compact() {
    if (holes_ < 64 || holes_ * 4 < bodies_.size() + colliders_.size()) {
        return;
    }
    holes_ = 0;
    std::erase(bodies_, nullptr);
    // Each slot_ must equal the object's index, and erasing the holes has shifted the objects
    // behind them.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->slot_ = i;
    }
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        colliders_[i]->slot_ = i;
    }
}

} // namespace engine
