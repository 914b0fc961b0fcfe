/*
 * Moves agents over a navigation mesh with Detour's crowd and keeps their transforms in step with
 * it. A registered agent first waits, then Place snaps it to the mesh and gives it a slot; its
 * crowdIndex_ is both its place in slots_ and its index in the Detour crowd, and is -1 while it
 * waits. Step drives the rest: it places waiting agents, picks up transforms moved from outside,
 * sets speed limits, updates the crowd and writes the results back. Destinations are kept on the
 * agent itself, so they can be requested again whenever the crowd or the slot is renewed.
 */
#include "engine/nav/NavCrowd.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavCoords.h"
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

using nav_detail::FromDetour;
using nav_detail::PlaneDistance;
using nav_detail::PolylineLength;
using nav_detail::ToDetour;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A transform further than this from where the crowd put it was moved by someone else.
constexpr float kMovedEpsilon = 1e-4f;
// Sizes the corner buffer on the stack in RemainingDistance: 256 points of three floats each.
constexpr int kMaxStraightPath = 256;

// A target that has only been requested doesn't count yet, so HasPath stays false until the crowd
// has taken the request up. The two waiting states count here and in Pending, so an agent can have
// a path and a pending one at once.
bool Moving(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_VALID ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Along the crowd's look-ahead corners; exact when they reach the end of the path.
float CornerDistance(const dtCrowdAgent& ag, bool& reachesEnd) {
    // Without corners the straight line to the target is used and reported as exact.
    reachesEnd = ag.ncorners == 0;
    if (ag.ncorners == 0) {
        return PlaneDistance(ag.npos, ag.corridor.getTarget());
    }
    float total = PolylineLength(ag.npos, ag.cornerVerts, ag.ncorners);
    reachesEnd = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    return total;
}

// The shortest signed turn in degrees, from -180 to 180. From 350 to 10 the difference is -340,
// which becomes 20, a small turn the other way.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) {
        d -= 360.f;
    } else if (d < -180.f) {
        d += 360.f;
    }
    return d;
}

} // namespace

void ConfigureCrowdAvoidance(dtCrowd& crowd) {
    // Detour's four usual qualities: more rings and depth sample more candidate velocities.
    const unsigned char shapes[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        // Each set starts from slot 0's values and then overwrites the same four fields, so it
        // makes no difference that slot 0 is itself changed in the first round.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = shapes[i][0];
        params.adaptiveRings = shapes[i][1];
        params.adaptiveDepth = shapes[i][2];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtCrowdAgentParams MakeCrowdAgentParams(float radius, float height, float acceleration, float speed,
                                        ObstacleAvoidanceType avoidance) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // units ahead to shorten its path.
    p.collisionQueryRange = radius * 12.f;
    p.pathOptimizationRange = radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (avoidance != ObstacleAvoidanceType::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Takes one off because None needs no slot: the value 1 selects slot 0 of those filled by
        // ConfigureCrowdAvoidance.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(avoidance) - 1);
    }
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

// Never below 1: a mesh radius of 0.5 gives 1, and 0.8 gives 1.6. The result also sets how far
// Place and Warp search for the mesh.
float CrowdMaxAgentRadius(float meshAgentRadius) {
    return std::max(1.f, meshAgentRadius * 2.f);
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
    // A stopped agent stays in the crowd and keeps its target; it just may not move.
    return MakeCrowdAgentParams(a.radius(), a.height(), a.acceleration(), a.isStopped() ? 0.f : a.speed(),
                                a.obstacleAvoidanceType());
}
} // namespace

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() = default;

// Needs mesh_ and maxAgentRadius_ to be set. Members change only after init has succeeded, which
// is what lets Grow go back to the old crowd. On success the slots are emptied, so callers must
// have copied the agents out first.
bool NavCrowd::MakeCrowd(int capacity) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    // Detour's crowd only reads the mesh, so one built mesh can serve many crowds.
    if (!crowd || !crowd->init(capacity, maxAgentRadius_, const_cast<dtNavMesh*>(mesh_->Detour()))) {
        return false;
    }
    ConfigureCrowdAvoidance(*crowd);
    crowd_ = std::move(crowd);
    capacity_ = capacity;
    slots_.assign(static_cast<size_t>(capacity), {});
    placed_ = 0;
    return true;
}

void NavCrowd::SetMesh(const NavMeshData* mesh, bool reported) {
    // Everyone waits again, placed ones first in slot order, so the new crowd fills in a fixed order.
    std::vector<Ref<NavMeshAgent>> all;
    for (auto& slot : slots_) {
        if (NavMeshAgent* a = slot.Get()) {
            // The index belongs to the crowd that is about to be destroyed and would point into
            // the wrong one later.
            a->crowdIndex_ = -1;
            all.push_back(slot);
        }
    }
    for (auto& w : waiting_) {
        if (w) {
            all.push_back(w);
        }
    }
    for (auto& r : all) {
        // Lets the next Step try each agent on the new mesh, even one that failed on the old mesh
        // and hasn't moved since.
        r->triedPlacing_ = false;
        r->offMeshReported_ = false;
    }
    waiting_ = std::move(all);
    crowd_.reset();
    slots_.clear();
    capacity_ = 0;
    placed_ = 0;
    mesh_ = mesh && mesh->Valid() ? mesh : nullptr;
    noMeshReported_ = reported;
    if (!mesh_) {
        return;
    }
    const Rect& b = mesh_->Input().bounds;
    maxAgentRadius_ = CrowdMaxAgentRadius(mesh_->Input().agentRadius);
    // At least the longer side of the arena, so that RequestTarget's second search can find the
    // mesh from any point inside the bounds.
    meshReach_ = std::max(b.width, b.height) + maxAgentRadius_;
    int capacity = kInitialCapacity;
    // Doubles until everyone waiting fits, which spares a Grow while they are being placed.
    while (static_cast<size_t>(capacity) < waiting_.size()) {
        capacity *= 2;
    }
    if (!MakeCrowd(capacity)) {
        Log::Error("The navigation crowd could not be made; agents will stay where they are");
        mesh_ = nullptr;
        // The error above has already told the story, so ReportNoMesh stays quiet.
        noMeshReported_ = true;
    }
}

void NavCrowd::Grow() {
    // Detour's crowd has a fixed size: move everyone to one twice as large, keeping their state.
    struct Carried {
        Ref<NavMeshAgent> agent;
        float pos[3];
        float vel[3];
    };
    std::vector<Carried> carried;
    for (int i = 0; i < capacity_; ++i) {
        if (NavMeshAgent* a = slots_[static_cast<size_t>(i)].Get()) {
            const dtCrowdAgent* ag = crowd_->getAgent(i);
            Carried c{slots_[static_cast<size_t>(i)], {}, {}};
            dtVcopy(c.pos, ag->npos);
            dtVcopy(c.vel, ag->vel);
            carried.push_back(c);
            a->crowdIndex_ = -1;
        }
    }
    // Set aside, not destroyed, so it can be put back if the larger one can't be made. capacity_
    // and slots_ are still the old ones at that point.
    std::unique_ptr<dtCrowd, CrowdDeleter> old = std::move(crowd_);
    if (!MakeCrowd(capacity_ * 2)) {
        crowd_ = std::move(old); // keep the full crowd; the newcomer waits
        for (int i = 0; i < capacity_; ++i) {
            if (NavMeshAgent* a = slots_[static_cast<size_t>(i)].Get()) {
                // Undoes the clearing above; the slots themselves haven't changed.
                a->crowdIndex_ = i;
            }
        }
        return;
    }
    for (Carried& c : carried) {
        NavMeshAgent& a = *c.agent;
        dtCrowdAgentParams params = ParamsOf(a);
        int idx = crowd_->addAgent(c.pos, &params);
        if (idx < 0) {
            waiting_.push_back(c.agent);
            continue;
        }
        // A freshly added agent starts at rest, so the saved velocity is put back to keep it from
        // stalling.
        dtVcopy(crowd_->getEditableAgent(idx)->vel, c.vel);
        slots_[static_cast<size_t>(idx)] = c.agent;
        a.crowdIndex_ = idx;
        ++placed_;
        if (a.hasDestination_) {
            // Paths aren't carried over; the target is requested again from the destination stored
            // on the agent.
            RequestTarget(a);
        }
    }
}

// Only queues the agent. It gets its slot in the next Step, or earlier if SetDestination or Warp
// needs it placed. A second call does nothing.
void NavCrowd::Register(NavMeshAgent& agent) {
    if (agent.registered_) {
        return;
    }
    agent.registered_ = true;
    agent.crowdIndex_ = -1;
    agent.triedPlacing_ = false;
    waiting_.push_back(MakeRef(&agent));
}

void NavCrowd::Unregister(NavMeshAgent& agent) {
    if (!agent.registered_) {
        return;
    }
    agent.registered_ = false;
    if (agent.crowdIndex_ >= 0) {
        crowd_->removeAgent(agent.crowdIndex_);
        slots_[static_cast<size_t>(agent.crowdIndex_)].Reset();
        agent.crowdIndex_ = -1;
        --placed_;
        return;
    }
    // Clears out references to destroyed agents at the same time.
    std::erase_if(waiting_, [&](const Ref<NavMeshAgent>& r) { return r.Get() == &agent || !r; });
}

bool NavCrowd::Snap(Vec2 p, float reach, dtPolyRef& ref, float out[3]) const {
    if (!crowd_ || !std::isfinite(p.x) || !std::isfinite(p.y)) {
        return false;
    }
    float center[3];
    ToDetour(p, center);
    // The reach is half the side of a square on the plane, not a radius. The height needs little
    // room, since the mesh lies at height 0.
    const float half[3] = {reach, 1.f, reach};
    ref = 0;
    return dtStatusSucceed(
               crowd_->getNavMeshQuery()->findNearestPoly(center, half, crowd_->getFilter(0), &ref, out)) &&
           ref != 0;
}

bool NavCrowd::Place(NavMeshAgent& agent, Vec2 pos) {
    // Recorded before the attempt, so that after a failure Step doesn't try again until the agent
    // has moved.
    agent.triedPlacing_ = true;
    agent.lastPlaced_ = pos;
    dtPolyRef ref = 0;
    float snapped[3];
    if (!Snap(pos, maxAgentRadius_ * 2.f, ref, snapped)) {
        ReportOffMesh(agent);
        return false;
    }
    dtCrowdAgentParams params = ParamsOf(agent);
    int idx = crowd_->addAgent(snapped, &params);
    if (idx < 0) {
        // A refusal normally means that the slots are used up, so the crowd is enlarged and the
        // agent added once more. If growing failed, the second try fails too and the agent goes on
        // waiting.
        Grow();
        idx = crowd_->addAgent(snapped, &params);
    }
    if (idx < 0) {
        Log::Error("The navigation crowd is full; the agent stays where it is", agent.gameObject().Name());
        return false;
    }
    std::erase_if(waiting_, [&](const Ref<NavMeshAgent>& r) { return r.Get() == &agent || !r; });
    slots_[static_cast<size_t>(idx)] = MakeRef(&agent);
    agent.crowdIndex_ = idx;
    agent.offMeshReported_ = false;
    ++placed_;
    if (agent.updatePosition_) {
        Transform& t = agent.transform();
        Vec2 at = FromDetour(snapped);
        t.SetPosition({at.x, at.y, t.Position().z});
        // Must match what was just written to the transform, or the next Step would take the snap
        // for a move from outside and warp the agent.
        agent.lastPlaced_ = at;
    }
    return true;
}

// Drops path, neighbours, velocity and target, so a caller that wants the agent to keep going must
// request its target again, as Warp does.
void NavCrowd::ResetInPlace(NavMeshAgent& agent, dtPolyRef ref, const float pos[3]) {
    // What Detour's addAgent does to a fresh agent, but in the agent's own slot, so slots stay put.
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex_);
    ag->corridor.reset(ref, pos);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    ag->ncorners = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->disp, 0, 0, 0);
    dtVcopy(ag->npos, pos);
    ag->desiredSpeed = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->targetState = DT_CROWDAGENT_TARGET_NONE;
    ag->targetRef = 0;
    ag->targetReplan = false;
}

bool NavCrowd::RequestTarget(NavMeshAgent& agent) {
    dtPolyRef ref = 0;
    float target[3];
    Vec2 d = agent.destination_.XY();
    // Tries close to the destination first and searches the whole arena only when that finds
    // nothing. With a mesh radius of 0.5 the first search reaches 2 units.
    if (!Snap(d, maxAgentRadius_ * 2.f, ref, target) && !Snap(d, meshReach_, ref, target)) {
        // Without this the agent would go on walking to its previous target.
        crowd_->resetMoveTarget(agent.crowdIndex_);
        return false;
    }
    return crowd_->requestMoveTarget(agent.crowdIndex_, ref, target);
}

bool NavCrowd::EnsurePlaced(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) {
        return true;
    }
    if (!agent.registered_) {
        return false;
    }
    if (!crowd_) {
        ReportNoMesh();
        return false;
    }
    return Place(agent, agent.transform().Position().XY());
}

bool NavCrowd::SetDestination(NavMeshAgent& agent, Vec3 target) {
    agent.destination_ = target;
    // Stored before anything can fail: even when this returns false, an agent that is placed later
    // by Step sets off for this destination.
    agent.hasDestination_ = true;
    return EnsurePlaced(agent) && RequestTarget(agent);
}

void NavCrowd::ResetPath(NavMeshAgent& agent) {
    agent.hasDestination_ = false;
    if (agent.crowdIndex_ >= 0) {
        crowd_->resetMoveTarget(agent.crowdIndex_);
    }
}

bool NavCrowd::Warp(NavMeshAgent& agent, Vec3 pos) {
    if (!agent.registered_) {
        return false;
    }
    if (!crowd_) {
        ReportNoMesh();
        return false;
    }
    if (agent.crowdIndex_ < 0) {
        if (!Place(agent, pos.XY())) {
            return false;
        }
    } else {
        dtPolyRef ref = 0;
        float snapped[3];
        if (!Snap(pos.XY(), maxAgentRadius_ * 2.f, ref, snapped)) {
            // The agent keeps its slot, path and velocity when the new position is too far from
            // the mesh.
            ReportOffMesh(agent);
            return false;
        }
        ResetInPlace(agent, ref, snapped);
        Transform& t = agent.transform();
        Vec2 at = FromDetour(snapped);
        t.SetPosition({at.x, at.y, t.Position().z});
        agent.lastPlaced_ = at;
    }
    if (agent.hasDestination_) {
        RequestTarget(agent);
    }
    return true;
}

// An agent without a slot needs nothing here, because Place reads its settings afresh.
void NavCrowd::ParamsChanged(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) {
        dtCrowdAgentParams params = ParamsOf(agent);
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    }
}

void NavCrowd::GovernSpeed(NavMeshAgent& agent, const dtCrowdAgent& ag) {
    float want = agent.stopped_ ? 0.f : agent.speed_;
    if (want > 0 && agent.stoppingDistance_ > 0 && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        // Brake so the agent comes to rest at the stopping distance.
        bool reachesEnd = false;
        float slack = CornerDistance(ag, reachesEnd) - agent.stoppingDistance_;
        // The highest speed from which the agent can still stop within the slack, v = sqrt(2as).
        // With acceleration 8 and speed 3.5, a slack of 4 allows 8, so 3.5 stands; a slack of 0.25
        // allows only 2.
        want = slack <= 0 ? 0.f : std::min(want, std::sqrt(2.f * agent.acceleration_ * slack));
    }
    if (want != ag.params.maxSpeed) {
        dtCrowdAgentParams params = ag.params;
        params.maxSpeed = want;
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    }
}

void NavCrowd::WriteBack(NavMeshAgent& agent, const dtCrowdAgent& ag, float dt) {
    if (!agent.updatePosition_ && !agent.updateRotation_) {
        return;
    }
    Transform& t = agent.transform();
    if (agent.updatePosition_) {
        Vec2 at = FromDetour(ag.npos);
        t.SetPosition({at.x, at.y, t.Position().z});
        agent.lastPlaced_ = at;
    }
    // Below about 0.01 units per second the direction is mostly noise, so the agent keeps its
    // heading.
    if (agent.updateRotation_ && ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2] > 1e-4f) {
        // The local +y axis turns toward the walking direction.
        float heading = std::atan2(ag.vel[2], ag.vel[0]) * 180.f / std::numbers::pi_v<float> - 90.f;
        float current = t.WorldRotationZ();
        float delta = DeltaAngle(current, heading);
        float step = agent.angularSpeed_ * dt;
        // Turns by at most one step and lands exactly on the heading when it is nearer than that.
        // At 120 degrees per second and a dt of 0.05 the step is 6 degrees.
        t.SetRotationZ(std::fabs(delta) <= step ? heading : current + std::copysign(step, delta));
    }
}

void NavCrowd::Step(float dt) {
    if (!crowd_) {
        return;
    }
    // Agents enabled since the last step, or off the mesh and moved since they last tried.
    for (size_t i = 0; i < waiting_.size();) {
        NavMeshAgent* a = waiting_[i].Get();
        if (!a) {
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Vec2 pos = a->transform().Position().XY();
        bool moved = Vec2::Distance(pos, a->lastPlaced_) > kMovedEpsilon;
        if ((!a->triedPlacing_ || moved) && Place(*a, pos)) {
            if (a->hasDestination_) {
                RequestTarget(*a);
            }
            continue; // Place took it off the waiting list
        }
        // Reached only when the agent stays on the list; after a placement the next one has moved
        // into this index.
        ++i;
    }
    for (int i = 0; i < capacity_; ++i) {
        Ref<NavMeshAgent>& slot = slots_[static_cast<size_t>(i)];
        NavMeshAgent* a = slot.Get();
        if (!a) {
            if (crowd_->getAgent(i)->active) { // gone without leaving the crowd: free its slot
                crowd_->removeAgent(i);
                slot.Reset();
                --placed_;
            }
            continue;
        }
        if (a->updatePosition_) {
            Vec2 pos = a->transform().Position().XY();
            if (Vec2::Distance(pos, a->lastPlaced_) > kMovedEpsilon) {
                // If the warp fails, the agent stays put in the crowd and WriteBack below returns
                // the transform to it.
                Warp(*a, Vec3(pos));
            }
        }
        // Comes before the update, so the new limit already holds for this step.
        GovernSpeed(*a, *crowd_->getAgent(i));
    }
    // With a dt of zero nobody walks, but placing, warping and writing back still take place.
    if (dt > 0) {
        crowd_->update(dt, nullptr);
    }
    for (int i = 0; i < capacity_; ++i) {
        if (NavMeshAgent* a = slots_[static_cast<size_t>(i)].Get()) {
            WriteBack(*a, *crowd_->getAgent(i), dt);
        }
    }
}

void NavCrowd::Hash(StateHasher& hasher) const {
    hasher.Add(static_cast<uint64_t>(placed_));
    // Goes in slot order and includes the slot number, so the same agents in other slots give a
    // different hash. The height is left out, as it plays no part in navigation.
    for (int i = 0; crowd_ && i < capacity_; ++i) {
        if (!slots_[static_cast<size_t>(i)]) {
            continue;
        }
        const dtCrowdAgent* ag = crowd_->getAgent(i);
        hasher.Add(i);
        hasher.Add(ag->npos[0]);
        hasher.Add(ag->npos[2]);
        hasher.Add(ag->vel[0]);
        hasher.Add(ag->vel[2]);
        hasher.Add(ag->targetState);
    }
    hasher.Add(static_cast<uint64_t>(waiting_.size()));
}

float NavCrowd::RemainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasDestination_) {
        return 0.f;
    }
    if (agent.crowdIndex_ < 0) {
        // Keeps an agent that can't walk yet from looking as if it had arrived, which a distance
        // of 0 would suggest.
        return kInfinity;
    }
    const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
    if (!Moving(ag.targetState)) {
        return kInfinity;
    }
    bool reachesEnd = false;
    float distance = CornerDistance(ag, reachesEnd);
    if (reachesEnd) {
        return distance;
    }
    // The path bends more than the crowd looks ahead: walk all of it.
    float corners[kMaxStraightPath * 3];
    int count = 0;
    if (dtStatusFailed(crowd_->getNavMeshQuery()->findStraightPath(
            ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), corners,
            nullptr, nullptr, &count, kMaxStraightPath)) ||
        count == 0) {
        // Falls back to the length of the corners the crowd does know, which stops short of the
        // target.
        return distance;
    }
    return PolylineLength(ag.npos, corners, count);
}

bool NavCrowd::HasPath(const NavMeshAgent& agent) const {
    return agent.hasDestination_ && agent.crowdIndex_ >= 0 &&
           Moving(crowd_->getAgent(agent.crowdIndex_)->targetState);
}

bool NavCrowd::PathPending(const NavMeshAgent& agent) const {
    return agent.hasDestination_ && agent.crowdIndex_ >= 0 &&
           Pending(crowd_->getAgent(agent.crowdIndex_)->targetState);
}

Vec3 NavCrowd::Velocity(const NavMeshAgent& agent) const {
    if (agent.crowdIndex_ < 0) {
        return {};
    }
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex_);
    // Detour's z is the arena's y.
    return {ag->vel[0], ag->vel[2], 0.f};
}

bool NavCrowd::OnMesh(const NavMeshAgent& agent) const {
    return agent.crowdIndex_ >= 0 &&
           crowd_->getAgent(agent.crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavCrowd::ReportOffMesh(NavMeshAgent& agent) {
    // Warns once, then stays quiet until the agent has been placed or a new mesh is set, since
    // Step may retry often.
    if (!agent.offMeshReported_) {
        agent.offMeshReported_ = true;
        Log::Warning("The agent is not close enough to the navigation mesh; it stays where it is",
                     agent.gameObject().Name());
    }
}

void NavCrowd::ReportNoMesh() {
    if (!noMeshReported_) {
        noMeshReported_ = true;
        Log::Warning("No navigation mesh is loaded; agents stay where they are");
    }
}

} // namespace engine
