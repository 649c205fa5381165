#pragma once
// Questions game code asks of the current engine's physics world. Every
// query first brings the world in line with the scene, so it sees objects
// moved this frame. Trigger colliders are skipped unless asked for; a
// distance or radius of zero or less finds nothing. Rays and casts ignore
// colliders that already contain (or overlap) their starting point.
#include "platform/core/vec3.h"
#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

#include <limits>
#include <vector>

namespace patrol {

class Collider;

class Physics {
public:
    Physics() = delete;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Rays and casts reach at most this far (m), whatever the distance asked.
    static constexpr float kMaxQueryDistance = 10000;
    // The pull of gravity on bodies that use it, straight down (m/s²).
    static constexpr float kGravity = 9.81f;

    // The nearest collider along the ray from `origin` in `direction` (any
    // length), within `maxDistance` metres.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // The first collider a sphere of `radius` meets when swept from `origin`
    // along `direction`; hit.distance is how far its centre travelled.
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider with some part within `radius` of `center`, in the order
    // the colliders were first enabled.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
};

} // namespace patrol
