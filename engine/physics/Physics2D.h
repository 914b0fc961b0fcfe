#pragma once
// The 2D physics world of one engine, on Box2D. It steps in the engine's fixed step:
//   transforms the game moved -> bodies, Box2D step, dynamic and kinematic bodies -> transforms,
//   then the contacts recorded during the step are reported.
// Box2D's listener only records; OnTriggerEnter2D/Exit2D and OnCollisionEnter2D/Exit2D are sent after
// the step, in the order of the pairs' collider creation ids, to every enabled component of both
// objects, and each call first checks that both colliders are still alive. Callbacks may create,
// destroy, enable or disable anything. A collider that is disabled, deactivated or destroyed while it
// touches another reports the exit to both sides at once.
//
// Queries read the world as of the last step (or SyncTransforms): a transform the game moves in Update
// reaches the bodies at the next step.

#include "engine/Engine.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
struct b2AABB;

namespace engine {

class Collider2D;
class LayerQueryIndex;
class Rigidbody2D;
struct ShapePiece;

enum class QueryTriggers { UseGlobal, Collide, Ignore };

class Physics2D final : public EngineSystem {
public:
    explicit Physics2D(Engine& engine);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The engine's physics (engine/FrameSystems.h adds it); throws std::logic_error without one.
    static Physics2D& Of(Engine& engine);

    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    // After changing the layer matrix at run time, so existing contacts are filtered again.
    void RefilterAll();

    // The pair stops (or resumes) touching from the next step; ends when either collider is disabled.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Hits in distance order, ties by collider creation id. Rays that start inside a shape do not
    // hit it. Trigger colliders count unless excluded (queriesHitTriggers by default).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, uint32_t mask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         uint32_t mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // A circle swept along the direction; shapes it starts inside are hit at distance 0.
    RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                            uint32_t mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                            float distance = kInfinity, uint32_t mask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Overlaps in collider creation order; the single forms return the first of them.
    Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t mask = kAllLayers,
                              QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t mask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    Collider2D* OverlapPoint(Vec2 point, uint32_t mask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // Every collider in the world on the mask, in creation order (a scene-load query, not a per-frame one).
    std::vector<Collider2D*> CollidersOn(uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore) const;

    bool queriesHitTriggers = true;
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Pushes transforms the game moved to the bodies now (the step does this itself).
    void SyncTransforms();
    // Fixed steps taken so far.
    uint64_t stepCount() const { return steps_; }
    size_t bodyCount() const;
    // Box2D's contacts (pairs whose bounds overlap) and the pairs that touch now.
    size_t contactCount() const;
    size_t touchingPairCount() const { return pairs_.size(); }
    // The Box2D world underneath, for diagnostics and benchmarks; change nothing through it.
    const b2World& box2d() const { return *world_; }

    void OnFixedStep(Engine& engine, float dt) override;
    // A scene going away ends its contacts without exits.
    void OnSceneUnload(Engine& engine) override;
    void HashState(StateHasher& hasher) const override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    using PairKey = std::pair<uint64_t, uint64_t>; // lower creation id first
    struct PairState {
        Ref<Collider2D> a, b;
        int touching = 0;     // Box2D contacts between their fixtures
        bool began = false;   // a contact began in this step
        bool entered = false; // enter delivered, exit owed
        bool trigger = false;
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normal;      // from a toward b
        Vec2 relVelocity; // b's velocity relative to a's
    };
    struct Recorded {
        Collider2D* a;
        Collider2D* b;
        bool begin;
        int pointCount;
        Vec2 points[2];
        float separations[2];
        Vec2 normal;
        Vec2 relVelocity;
    };

    // Component side.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    void Refilter(Collider2D& collider);
    // Attaches the collider to its rigidbody (or its own static body) and makes its fixtures.
    void Attach(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    b2Body* BodyOf(const Collider2D& collider) const;

    // Box2D pairs nothing without a dynamic body; triggers of kinematic bodies are found here.
    void FindKinematicTriggers();
    // The collider's Box2D contacts are about to go: its pairs wait for the next step to tell.
    void ForgetContacts(Collider2D& collider);
    void SyncBodiesFromTransforms(float dt);
    void SyncTransformsFromBodies();
    void ReportContacts();
    void Dispatch(const PairKey& key);
    // Forgets the pair; sends its exit to both sides if its enter was sent.
    void EndPair(const PairKey& key);
    void Deliver(const PairKey& key, bool toA);
    void DeliverExit(const PairState& pair, bool toA);
    bool Passes(const Collider2D& collider, uint32_t mask, QueryTriggers triggers) const;
    // Calls report(b2Fixture*) for the fixtures on the mask whose bounds may overlap the box: from the
    // layers' own trees when the mask picks out a small part of the world, else from Box2D's.
    template <class Report> void QueryBox(const b2AABB& box, uint32_t mask, Report&& report) const;
    // Box2D moved fixtures outside a step (a body teleported): the layer trees refresh.
    void FixturesMoved();
    // The collider's object changed layer: its fixtures filter (and are found) on the new one.
    void RelayerCollider(Collider2D& collider);
    void Compact();

    Engine& engine_;
    PhysicsLayers layers_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<LayerQueryIndex> queryIndex_; // refreshed lazily by the const queries
    std::vector<Rigidbody2D*> bodies_;            // creation order, null where removed
    std::vector<Collider2D*> colliders_;          // creation order, null where removed
    size_t holes_ = 0;
    uint64_t nextId_ = 1;
    uint64_t steps_ = 0;
    bool recording_ = true;
    bool quiet_ = false; // a scene is being unloaded
    std::vector<Recorded> recorded_;
    std::vector<PairKey> ended_; // kinematic trigger pairs that stopped touching
    std::map<PairKey, PairState> pairs_;
    std::vector<PairKey> recheck_;        // pairs whose shapes were rebuilt: exit if they no longer touch
    std::set<PairKey> ignored_;           // both orders
    std::set<PairKey> kinematicTouching_; // found by FindKinematicTriggers at the last step
    int kinematicBodies_ = 0;
};

// Layer lookups on the current engine's physics.
struct LayerMask {
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
