// Contact reporting: enter and exit once each, after the step, safe against changes made inside the
// callbacks; layer masks and ignored pairs.

#include "engine/Engine.h"
#include "engine/FrameSystems.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

using Journal = std::vector<std::string>;

// Writes every contact hook it receives as "<event> <self> <other>".
class Recorder : public Component {
public:
    // Not owned, and Write dereferences it without a check, so it must be set before the first
    // contact. Recorders in one test share one journal, which is why the order of its lines is the
    // order of delivery across objects.
    Journal* journal = nullptr;
    // Optional, and run for trigger enters only. Tests use it to destroy or disable things in the
    // middle of contact delivery.
    std::function<void(Collider2D&)> onEnter;
    // A copy of the latest solid enter, kept so a test can inspect it after the step. Exits leave
    // it unchanged.
    Collision2D lastCollision;

protected:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Must come before the hook: onEnter may destroy the other object, and Write still needs
        // its name.
        Write("enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastCollision = c;
        Write("hit", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Write("unhit", *c.collider); }

private:
    // The receiver's name comes first, so "enter Orb Pawn" means Orb's recorder was told about
    // Pawn.
    void Write(const char* what, Collider2D& other) {
        journal->push_back(std::string(what) + " " + gameObject().Name() + " " + other.gameObject().Name());
    }
};

struct World {
    Journal journal; // outlives the engine, whose teardown still reports exits
    Engine eng;
    // Bound from eng, so it has to stay declared after it: members are initialised in declaration
    // order.
    Physics2D& physics = Physics2D::Of(engine::AddFrameSystems(eng));

    // With body false the circle has no Rigidbody2D of its own and serves as a static collider.
    // Layer, position and body are set before the collider is added, so the collider joins an
    // object that is already set up.
    GameObject* Circle(const std::string& name, Vec2 at, float radius, bool trigger, bool body,
                       const char* layer = "Default") {
        GameObject* g = eng.CreateObject(name);
        g->layer = physics.layers().NameToLayer(layer);
        g->transform().SetPosition(Vec3(at));
        if (body) {
            g->AddComponent<Rigidbody2D>();
        }
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        g->AddComponent<Recorder>()->journal = &journal;
        return g;
    }
    // Ticks exactly one fixed step.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            eng.Tick(eng.time().fixedDeltaTime);
        }
    }
};

TEST(PhysicsContacts, TriggerEnterAndExitOnceEachAfterTheStep) {
    World w;
    w.Circle("Orb", {0, 0}, 1, true, false);
    GameObject* pawn = w.Circle("Pawn", {-5, 0}, 0.5f, false, true);
    // At 60 steps a second this is 0.1 units a step, so 120 steps carry the pawn from -5 to about
    // 7. The radii add up to 1.5, so it touches the orb only between about -1.5 and 1.5 and is
    // well clear at the end.
    pawn->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    w.Step(120);
    // One contact gives two lines, one for each side, with the object created first heard first.
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb", "exit Orb Pawn", "exit Pawn Orb"}));
    EXPECT_GT(pawn->transform().Position().x, 5.f); // the body moved its transform
}

TEST(PhysicsContacts, TriggersOnStaticCollidersMeetBodiesTheGameMoves) {
    World w;
    w.Circle("Orb", {0, 0}, 0.5f, true, false);
    // Both circles are triggers here; the pair still reports, because one of them has a body.
    GameObject* pawn = w.Circle("Pawn", {-3, 0}, 0.5f, true, true);
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    // The centres are now 0.2 apart against radii that add up to 1, so the jump alone must produce
    // the enter.
    pawn->transform().SetPosition({0.2f, 0, 0}); // moved by the game, not by velocity
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb"}));
    w.journal.clear();
    pawn->transform().SetPosition({4, 0, 0});
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"exit Orb Pawn", "exit Pawn Orb"}));
}

TEST(PhysicsContacts, PairsAreReportedInCreationOrder) {
    World w;
    w.Circle("A", {0, 0}, 1, true, false);
    // The three orbs overlap one another from the start, but none has a body, so they report
    // nothing among themselves and only the pairs with Pawn appear.
    w.Circle("B", {0.5f, 0}, 1, true, false);
    w.Circle("C", {-0.5f, 0}, 1, true, false);
    GameObject* pawn = w.Circle("Pawn", {5, 0}, 0.5f, false, true);
    w.Step();
    // A single jump starts all three contacts in the same step, so the journal shows the reporting
    // order and not the order of arrival.
    pawn->transform().SetPosition({0, 0, 0});
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter A Pawn", "enter Pawn A", "enter B Pawn", "enter Pawn B",
                                  "enter C Pawn", "enter Pawn C"}));
}

// Layer a goes on the circle without a body, layer b on the one that is moved into it.
struct LayerCase {
    const char* a;
    const char* b;
    bool meet;
};

TEST(PhysicsContacts, TheLayerMatrixFromContentDecidesWhichLayersMeet) {
    const LayerCase cases[] = {
        {"Health", "Pickup", true},     {"Pickup", "Pickup", false},     {"Projectile", "Pickup", false},
        {"Projectile", "Health", true}, {"Obstacle", "Obstacle", false},
    };
    for (const auto& c : cases) {
        // A fresh world for each case keeps objects and journal lines of one pair of layers out of
        // the next.
        World w;
        w.Circle("A", {0, 0}, 1, true, false, c.a);
        GameObject* b = w.Circle("B", {5, 0}, 1, true, true, c.b);
        w.Step();
        // From 5 apart, beyond the combined radius of 2, to 0.5 apart. Both are triggers, so only
        // the layer matrix can keep the pair silent.
        b->transform().SetPosition({0.5f, 0, 0});
        w.Step();
        EXPECT_EQ(!w.journal.empty(), c.meet) << c.a << " / " << c.b;
    }
}

TEST(PhysicsContacts, PickupIsLayerTwelve) {
    World w;
    EXPECT_EQ(w.physics.layers().NameToLayer("Pickup"), 12);
    // The mask is built without naming a table, yet must agree with the numbers this world's table
    // gives: Pickup sets bit 12, which is 4096.
    EXPECT_EQ(LayerMask::GetMask({"Pickup", "Obstacle"}),
              (1u << 12) | (1u << w.physics.layers().NameToLayer("Obstacle")));
}

TEST(PhysicsContacts, ChangingTheObjectsLayerRefiltersItsContacts) {
    World w;
    w.Circle("Orb", {0, 0}, 1, true, false, "Pickup");
    GameObject* pawn = w.Circle("Pawn", {0.5f, 0}, 0.5f, false, true, "Health");
    w.Step();
    ASSERT_EQ(w.journal.size(), 2u);
    // Pickup does not meet Pickup, so the pair that is already touching becomes a filtered one.
    // The layer is a plain field, and the change is looked for after the following steps.
    pawn->layer = w.physics.layers().NameToLayer("Pickup");
    w.Step(2);
    // The last line being the exit also shows that the second step did not start the contact
    // again.
    EXPECT_EQ(w.journal.back(), "exit Pawn Orb");
}

TEST(PhysicsContacts, IgnoredPairsPassThroughEachOtherUntilUnignored) {
    World w;
    GameObject* a = w.Circle("A", {-2, 0}, 0.5f, false, true);
    GameObject* b = w.Circle("B", {2, 0}, 0.5f, false, true);
    auto* ca = a->GetComponent<CircleCollider2D>();
    auto* cb = b->GetComponent<CircleCollider2D>();
    w.physics.IgnoreCollision(*ca, *cb);
    // Asked with the arguments swapped: an ignored pair has no order.
    EXPECT_TRUE(w.physics.GetIgnoreCollision(*cb, *ca));
    a->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({-4, 0});
    // Sixty steps are one second, so each body travels 4 units and they trade places: A goes from
    // -2 to 2, B from 2 to -2.
    w.Step(60);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_GT(a->transform().Position().x, b->transform().Position().x); // passed through

    // Passing false lifts the ignore. The velocities are then reversed, so the two approach again
    // from the swapped sides, this time as solid bodies.
    w.physics.IgnoreCollision(*ca, *cb, false);
    a->GetComponent<Rigidbody2D>()->SetVelocity({-4, 0});
    b->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    w.Step(60);
    EXPECT_EQ(std::count(w.journal.begin(), w.journal.end(), "hit A B"), 1);
    // Had they passed through again, A would be back near -2 and B near 2. A still being on the
    // right means the contact turned them round.
    EXPECT_GT(a->transform().Position().x, b->transform().Position().x); // bounced back apart
}

TEST(PhysicsContacts, IgnoringATouchingPairEndsItAndDisablingClearsTheIgnore) {
    World w;
    GameObject* orb = w.Circle("Orb", {0, 0}, 1, true, false);
    GameObject* pawn = w.Circle("Pawn", {0.5f, 0}, 0.5f, false, true);
    w.Step();
    ASSERT_EQ(w.journal.size(), 2u);
    auto* co = orb->GetComponent<CircleCollider2D>();
    auto* cp = pawn->GetComponent<CircleCollider2D>();
    // Ignoring a pair that already touches has to end its contact, so both sides get an exit with
    // the next step although nothing moved.
    w.physics.IgnoreCollision(*co, *cp);
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb", "exit Orb Pawn", "exit Pawn Orb"}));
    // A pooled object comes back fresh: the ignore does not outlive a disable.
    co->SetEnabled(false);
    co->SetEnabled(true);
    // One of the two colliders going off is enough to drop the ignore. The circles still overlap,
    // so the next step reports a new enter.
    EXPECT_FALSE(w.physics.GetIgnoreCollision(*co, *cp));
    w.Step();
    EXPECT_EQ(w.journal.back(), "enter Pawn Orb");
}

TEST(PhysicsContacts, SolidContactsReportNormalAndRelativeVelocity) {
    World w;
    GameObject* wall = w.eng.CreateObject("Wall");
    // The box is 1 wide, so its left face is at 2.5, and the ball of radius 0.5 touches when its
    // centre is at 2. At 5 units a second that takes about 24 of the 60 steps.
    wall->transform().SetPosition({3, 0, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 10});
    wall->AddComponent<Recorder>()->journal = &w.journal;
    GameObject* ball = w.Circle("Ball", {0, 0}, 0.5f, false, true);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    w.Step(60);
    // Asserted rather than expected, because lastCollision means nothing before a hit has been
    // recorded.
    ASSERT_EQ(std::count(w.journal.begin(), w.journal.end(), "hit Ball Wall"), 1);
    const Collision2D& seen = ball->GetComponent<Recorder>()->lastCollision;
    ASSERT_GE(seen.contactCount, 1);
    EXPECT_NEAR(seen.contacts[0].normal.x, -1, 1e-4); // from the wall toward the ball
    EXPECT_NEAR(seen.contacts[0].point.x, 2.5f, 0.05f);
    EXPECT_NEAR(seen.relativeVelocity.x, -5, 0.1f); // the wall comes at the ball
    // The same contact from the other side has both signs flipped. Relative velocity is the
    // other's minus one's own: 0 - 5 = -5 for the ball, 5 - 0 = 5 for the wall.
    const Collision2D& wallSide = wall->GetComponent<Recorder>()->lastCollision;
    EXPECT_NEAR(wallSide.contacts[0].normal.x, 1, 1e-4);
    EXPECT_NEAR(wallSide.relativeVelocity.x, 5, 0.1f);
}

// ---- changes made inside callbacks ---------------------------------------------------------------

TEST(PhysicsContacts, DestroyingAndCreatingInsideACallbackIsSafe) {
    World w;
    GameObject* mine = w.Circle("Mine", {0, 0}, 1, true, false);
    GameObject* pawn1 = w.Circle("Pawn1", {5, 0}, 0.5f, false, true);
    GameObject* pawn2 = w.Circle("Pawn2", {7, 0}, 0.5f, false, true);
    // The mine destroys itself and the first pawn at once, and leaves a blast where it was.
    bool fired = false;
    mine->GetComponent<Recorder>()->onEnter = [&](Collider2D& other) {
        // Both pawns are inside the mine in the same step, so a second call would mean the pair
        // with Pawn2 was delivered after the mine had been destroyed.
        ASSERT_FALSE(fired);
        fired = true;
        // The pawn goes while the mine can still hear, which writes "exit Mine Pawn1" from within
        // the hook. The reference to other must not be used after this call.
        w.eng.DestroyImmediate(&other.gameObject());
        w.eng.Destroy(mine);
        w.Circle("Blast", {0, 0}, 2, true, false);
    };
    w.Step();
    // Each pawn is 1 from the mine's centre, within the combined 1.5, and 2 from the other pawn,
    // beyond their combined 1.
    pawn1->transform().SetPosition({0, 1, 0}); // both inside the mine, apart from each other
    pawn2->transform().SetPosition({0, -1, 0});
    w.Step();
    // Pawn1 was gone before its own side could hear the enter, and the mine heard it leave; the mine,
    // on its way out, meets Pawn2 no more. The blast meets Pawn2 on the next step.
    EXPECT_EQ(w.journal, (Journal{"enter Mine Pawn1", "exit Mine Pawn1"}));
    w.Step();
    EXPECT_EQ(w.journal,
              (Journal{"enter Mine Pawn1", "exit Mine Pawn1", "enter Pawn2 Blast", "enter Blast Pawn2"}));
    EXPECT_EQ(w.eng.Find("Mine"), nullptr);
    EXPECT_EQ(w.eng.Find("Pawn1"), nullptr);
}

// One way for a touching pawn to drop out, with the lines expected after it. The engine is passed
// in because destruction goes through it.
struct LeaveCase {
    const char* name;
    std::function<void(Engine&, GameObject* pawn)> leave;
    Journal expected;
};

TEST(PhysicsContacts, AColliderThatStopsExistingLeavesOnce) {
    // Disabling only the collider leaves the pawn's Recorder listening, so both sides write. Once
    // the whole object is inactive or destroyed its Recorder is silent, and the orb's line is the
    // only one.
    const LeaveCase cases[] = {
        {"collider disabled",
         [](Engine&, GameObject* p) { p->GetComponent<CircleCollider2D>()->SetEnabled(false); },
         {"exit Orb Pawn", "exit Pawn Orb"}},
        {"object deactivated", [](Engine&, GameObject* p) { p->SetActive(false); }, {"exit Orb Pawn"}},
        {"object destroyed", [](Engine& e, GameObject* p) { e.Destroy(p); }, {"exit Orb Pawn"}},
        {"body destroyed first",
         [](Engine& e, GameObject* p) {
             // Taking the body away first must not cost the orb its exit or send it twice when the
             // object follows.
             e.DestroyImmediate(p->GetComponent<Rigidbody2D>());
             e.DestroyImmediate(p);
         },
         {"exit Orb Pawn"}},
    };
    for (const auto& c : cases) {
        World w;
        w.Circle("Orb", {0, 0}, 1, true, false);
        GameObject* pawn = w.Circle("Pawn", {0.5f, 0}, 0.5f, false, true);
        w.Step();
        ASSERT_EQ(w.journal.size(), 2u) << c.name;
        w.journal.clear();
        c.leave(w.eng, pawn);
        // More than one step, so that a late or repeated exit would show up.
        w.Step(3);
        EXPECT_EQ(w.journal, c.expected) << c.name;
    }
}

TEST(PhysicsContacts, AReenabledColliderEntersAgain) {
    World w;
    w.Circle("Orb", {0, 0}, 1, true, false);
    GameObject* pawn = w.Circle("Pawn", {0.5f, 0}, 0.5f, false, true);
    w.Step();
    auto* c = pawn->GetComponent<CircleCollider2D>();
    // Off and on with no step between. The shapes never moved, yet the contact counts as a new
    // one: exits for the old, then enters again.
    c->SetEnabled(false);
    c->SetEnabled(true);
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb", "exit Orb Pawn", "exit Pawn Orb",
                                  "enter Orb Pawn", "enter Pawn Orb"}));
}

TEST(PhysicsContacts, DisablingTheOtherSideInsideAnEnterSendsItsExitAndNoLateEnter) {
    World w;
    GameObject* orb = w.Circle("Orb", {0, 0}, 1, true, false);
    GameObject* pawn = w.Circle("Pawn", {5, 0}, 0.5f, false, true);
    // Orb, created first, hears the enter first and switches the pawn's collider off before the
    // pawn's own enter is due. That enter is dropped but the exit is still sent, so a handler can
    // get an exit with no enter before it.
    orb->GetComponent<Recorder>()->onEnter = [](Collider2D& other) { other.SetEnabled(false); };
    w.Step();
    pawn->transform().SetPosition({0, 0, 0});
    w.Step(2);
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "exit Orb Pawn", "exit Pawn Orb"}));
}

TEST(PhysicsContacts, GrowingAColliderByScaleKeepsTheContactWithoutANewEnter) {
    World w;
    w.Circle("Orb", {0, 0}, 0.5f, true, false);
    // The gap is 1.4 and the radii add up to 1, so nothing touches yet. The scales below make that
    // sum 1.5, then 1.75, then 0.75: in, still in, out.
    GameObject* pawn = w.Circle("Pawn", {1.4f, 0}, 0.5f, false, true);
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    pawn->transform().SetLocalScale({2, 2, 1}); // radius 1 now reaches the orb
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb"}));
    pawn->transform().SetLocalScale({2.5f, 2.5f, 1}); // rebuilt shapes, still touching
    w.Step();
    pawn->transform().SetLocalScale({0.5f, 0.5f, 1});
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Pawn", "enter Pawn Orb", "exit Orb Pawn", "exit Pawn Orb"}));
}

TEST(PhysicsContacts, ChildCollidersMoveWithTheParentsBody) {
    World w;
    w.Circle("Orb", {3, 0}, 0.5f, true, false);
    GameObject* pawn = w.eng.CreateObject("Pawn");
    pawn->AddComponent<Rigidbody2D>();
    // The body sits on the parent and the collider and Recorder on the child, so the names in the
    // journal are the child's, not the body's owner's.
    GameObject* sensor = w.eng.CreateObject("Sensor", pawn);
    sensor->transform().SetLocalPosition({1, 0, 0});
    sensor->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    sensor->AddComponent<Recorder>()->journal = &w.journal;
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    pawn->transform().SetPosition({2, 0, 0}); // the sensor is now at 3
    w.Step();
    EXPECT_EQ(w.journal, (Journal{"enter Orb Sensor", "enter Sensor Orb"}));
    EXPECT_EQ(sensor->GetComponent<CircleCollider2D>()->attachedRigidbody(),
              pawn->GetComponent<Rigidbody2D>());
}

} // namespace

namespace {

TEST(PhysicsContacts, KinematicBodiesMeetStaticAndKinematicTriggers) {
    World w;
    w.Circle("Orb", {0, 0}, 0.5f, true, false);
    GameObject* mover = w.Circle("Mover", {-3, 0}, 0.5f, false, true);
    // Mover is solid and both partners are triggers: Orb has no body and Zone has a kinematic one,
    // which covers both pairings.
    mover->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* zone = w.Circle("Zone", {3, 0}, 0.5f, true, true);
    zone->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    w.Step();
    EXPECT_TRUE(w.journal.empty());
    mover->transform().SetPosition({0.3f, 0, 0});
    w.Step(2);
    EXPECT_EQ(w.journal, (Journal{"enter Orb Mover", "enter Mover Orb"}));
    w.journal.clear();
    // Leaves Orb and reaches Zone, 0.5 from its centre, in one step. The expected lines put the
    // exits ahead of the enters.
    mover->transform().SetPosition({2.5f, 0, 0});
    w.Step();
    EXPECT_EQ(w.journal,
              (Journal{"exit Orb Mover", "exit Mover Orb", "enter Mover Zone", "enter Zone Mover"}));
    w.journal.clear();
    // Kinematic bodies still push nothing: no solid contact with a static wall.
    mover->GetComponent<CircleCollider2D>()->SetEnabled(false);
    // Checked before another step: disabling a collider reports its exits at once.
    EXPECT_EQ(w.journal, (Journal{"exit Mover Zone", "exit Zone Mover"}));
    w.Step(3);
    EXPECT_EQ(w.journal.size(), 2u);
}

} // namespace
