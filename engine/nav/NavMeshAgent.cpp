/*
 * Keeps an agent's settings and destination and leaves the moving to the engine's crowd. Calls
 * look the crowd up through Crowd(), which gives null until the agent is registered; they then
 * fall back to the stored fields or a neutral answer. OnEnable registers the agent and OnDisable
 * takes it out again.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/Engine.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

#include <limits>

namespace engine {

namespace {
float NonNegative(float v) {
    return v >= 0 ? v : 0.f; // also turns NaN into 0
}
} // namespace

// Uses GetSystem rather than NavMesh::Of, so asking about an agent does not add the navigation
// system; OnEnable does that.
NavCrowd* NavMeshAgent::Crowd() const {
    auto* nav = engine().GetSystem<NavMesh>();
    return nav && registered_ ? &nav->Crowd() : nullptr;
}

void NavMeshAgent::OnEnable() {
    NavMesh::Of(engine()).Crowd().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavCrowd* crowd = Crowd()) {
        crowd->Unregister(*this);
    }
}

void NavMeshAgent::ParamsChanged() {
    if (NavCrowd* crowd = Crowd()) {
        crowd->ParamsChanged(*this);
    }
}

void NavMeshAgent::SetSpeed(float value) {
    speed_ = NonNegative(value);
    ParamsChanged();
}

void NavMeshAgent::SetAcceleration(float value) {
    acceleration_ = NonNegative(value);
    ParamsChanged();
}

void NavMeshAgent::SetRadius(float value) {
    radius_ = NonNegative(value);
    ParamsChanged();
}

// Zero, a negative value or NaN keeps the old height: with 2 set, SetHeight(0) leaves 2.
void NavMeshAgent::SetHeight(float value) {
    height_ = value > 0 ? value : height_;
    ParamsChanged();
}

void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType value) {
    avoidance_ = value;
    ParamsChanged();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    if (NavCrowd* crowd = Crowd()) {
        return crowd->SetDestination(*this, target);
    }
    // Without a crowd the target is only stored, and false says that no path was asked for.
    destination_ = target;
    hasDestination_ = true;
    return false;
}

void NavMeshAgent::ResetPath() {
    if (NavCrowd* crowd = Crowd()) {
        crowd->ResetPath(*this);
    }
    hasDestination_ = false;
}

bool NavMeshAgent::Warp(Vec3 pos) {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->Warp(*this, pos);
}

float NavMeshAgent::remainingDistance() const {
    if (NavCrowd* crowd = Crowd()) {
        return crowd->RemainingDistance(*this);
    }
    // Infinity keeps a comparison with stoppingDistance from reading as arrival before any path
    // exists.
    return hasDestination_ ? std::numeric_limits<float>::infinity() : 0.f;
}

bool NavMeshAgent::hasPath() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->HasPath(*this);
}

bool NavMeshAgent::pathPending() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->PathPending(*this);
}

Vec3 NavMeshAgent::velocity() const {
    NavCrowd* crowd = Crowd();
    return crowd ? crowd->Velocity(*this) : Vec3{};
}

bool NavMeshAgent::isOnNavMesh() const {
    NavCrowd* crowd = Crowd();
    return crowd && crowd->OnMesh(*this);
}

} // namespace engine
