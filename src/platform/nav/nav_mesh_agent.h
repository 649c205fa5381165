#pragma once
// Walks its object over the scene's navigation mesh to a destination: the
// shortest path around obstacles, speeding up at `acceleration`, braking to
// stop `stoppingDistance` short of the goal, turning to face where it goes
// at `angularSpeed`. Agents move during the animation step of the frame
// (after Update, before LateUpdate) on the game clock, so a paused game
// holds them; a disabled agent leaves its object alone. The object's
// position is the agent's foot point on the mesh (plus `baseOffset`); moving
// the object from code puts the agent down at the new place.
//
// An agent that finds no mesh near its object stays where it is and logs
// one line naming the object, until it is placed.
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"
#include "platform/nav/nav_location.h"

#include <vector>

namespace patrol {

class NavMeshData;

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;         // m/s, top speed
    float angularSpeed = 120;   // degrees/s
    float acceleration = 8;     // m/s², speeding up and braking
    float stoppingDistance = 0; // m short of the destination where it stops
    bool isStopped = false;     // holds the agent (it brakes) without forgetting its path
    float radius = 0.5f;        // m; the mesh is built for one radius (NavMeshBuildSettings)
    float height = 2;           // m
    float baseOffset = 0;       // m from the mesh surface up to the object's position
    bool updateRotation = true; // turn the object to face its motion

    void OnEnable() override;
    void OnDisable() override;

    // Plans a path from where the agent stands; false (and no path) when the
    // agent is not on the mesh or there is no walkable point near `target`.
    // An unreachable target is replaced by the reachable point nearest to it.
    bool SetDestination(Vec3 target);
    // Where the current path ends; after a request that failed, its target.
    Vec3 destination() const { return destination_; }
    // m along the path still to go; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    // Paths are planned at once.
    bool pathPending() const { return false; }
    Vec3 velocity() const { return velocity_; } // m/s
    bool isOnNavMesh() const { return location_.valid(); }
    // Moves the object to the walkable point nearest `position` and forgets
    // the path; false (nothing moves) when there is none near.
    bool Warp(Vec3 position);
    void ResetPath();

    static void Describe(TypeBuilder<NavMeshAgent>& t);

private:
    friend class NavMeshSystem;
    // The agent's part of the animation step on the current mesh (null when
    // the scene has none); `generation` counts mesh builds.
    void Step(const NavMeshData* mesh, unsigned generation, float dt);
    // Keeps the agent on the current mesh: after a rebuild, a move of its
    // object by code or its first step, it is put down where its object
    // stands and its path planned again. False when off the mesh (logged once).
    bool EnsurePlaced(const NavMeshData* mesh, unsigned generation);
    bool Plan(const NavMeshData& mesh, Vec3 target);
    Vec3 SearchExtents() const;
    void WriteTransform();
    void Face(Vec3 direction, float dt);

    NavLocation location_;      // on the mesh, when placed
    unsigned generation_ = 0;   // mesh build the location belongs to
    Vec3 written_;              // object position the agent last wrote
    std::vector<Vec3> corners_; // the path still ahead, next corner first
    Vec3 destination_;
    Vec3 requested_; // the target of the last SetDestination
    bool hasPath_ = false;
    float currentSpeed_ = 0; // m/s along the path
    Vec3 velocity_;
    bool reportedOffMesh_ = false;
};

} // namespace patrol
