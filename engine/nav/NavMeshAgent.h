#pragma once
// A body steered over the navigation mesh by the engine's crowd (Detour's). Set a destination and the
// frame's navigation step moves the agent there, round obstacles and other agents, and writes its
// position back to its transform (keeping the transform's z).
//
//   auto* agent = go->AddComponent<engine::NavMeshAgent>();
//   agent->SetSpeed(4);
//   agent->SetDestination({10, 5, 0});
//   ... later: agent->remainingDistance() <= agent->stoppingDistance()
//
// Moving the transform directly counts as a Warp. An agent that is off the mesh (or has no mesh to
// stand on) logs once and stays where it is.

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class NavCrowd;

enum class ObstacleAvoidanceType { None, Low, Medium, Good, High };

class NavMeshAgent final : public Component {
public:
    float speed() const { return speed_; }
    void SetSpeed(float value);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float value);
    // Degrees per second; used when updateRotation is on.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float value) { angularSpeed_ = std::max(0.f, value); }
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    // The agent brakes and stops this far (along its path) from the destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float value) { stoppingDistance_ = std::max(0.f, value); }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType value);

    // A stopped agent brakes and waits, keeping its path; clearing the flag resumes it.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool value) { stopped_ = value; }
    // Whether the agent writes its transform's position (x, y) and its rotation about z (its local
    // +y axis turns toward where it walks, at angularSpeed). Rotation is off by default: in a top-down
    // game the body usually turns itself.
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool value) { updatePosition_ = value; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool value) { updateRotation_ = value; }

    // Asks for a path to target (snapped to the nearest point of the mesh). False when the agent has
    // no mesh under it or nothing of the mesh is near the target; the destination is kept and asked for
    // again once the agent stands on a mesh.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void ResetPath();
    // Moves the agent at once to the mesh point nearest pos, keeping its destination (it plans again
    // from there) and dropping its velocity. False, and the agent stays, when no mesh is near pos.
    bool Warp(Vec3 pos);

    // Distance along the path to its end; infinity while the path is not known yet, 0 without one.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavCrowd;
    NavCrowd* Crowd() const;
    void ParamsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float stoppingDistance_ = 0.f;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::High;
    bool stopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = false;
    Vec3 destination_;
    bool hasDestination_ = false;

    // Kept by the crowd.
    int crowdIndex_ = -1; // slot in the Detour crowd, -1 while not placed on the mesh
    bool registered_ = false;
    bool offMeshReported_ = false;
    Vec2 lastPlaced_;           // where the crowd last put the transform, to notice outside moves
    bool triedPlacing_ = false; // a failed placement is retried only when the agent moves
};

} // namespace engine
