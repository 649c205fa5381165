#pragma once
// Moves its object along a WaypointPath at a steady speed, facing the way it
// travels: traffic on its road, a runner on his escape route. All timing is
// on the game clock, so a paused game stops every mover.
//
// The route is read from the path when the move starts; moving the path
// object afterwards does not bend a move under way.
//
// A street holds hundreds of movers, so each keeps what its last placing
// found: the route segment it stood on (the next is a step or two on), the
// facing of that segment, and whether it has stood still since, untouched.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"
#include "platform/spline/spline_path.h"

#include <cstdint>

namespace patrol {

class WaypointPath;

// What a mover does at the end of its path.
enum class SplineLoopType {
    Once,     // stops at the last point
    Loop,     // runs on from the last point back to the first, for ever
    PingPong, // turns round at either end, for ever
};

class SplineMover final : public Behaviour {
public:
    Ref<WaypointPath> pathContainer;
    float speed = 5.0f;   // world units per second along the path; negative reads as 0
    bool onStart = false; // start moving when the scene starts
    SplineLoopType loopType = SplineLoopType::Once;

    void Start() override;
    void Update() override;

    // From the start of the path: the object is placed on its first point.
    void StartMove();
    // Stands still where it is. With a delay > 0 it moves on by itself after
    // that many seconds; with 0 (or less) it stands until Resume. A new pause
    // replaces the one in force.
    void Pause(float delay);
    void Resume();
    // Ends the move where the object stands; StartMove begins again from the start.
    void Stop();
    void ChangeSpeed(float value);

    static void Describe(TypeBuilder<SplineMover>& t);

private:
    SplinePath route;
    float distance = 0.0f;  // world units from the start of the route
    float direction = 1.0f; // +1 forwards, -1 on the way back of a ping-pong
    bool moving = false;
    bool paused = false;
    float resumeAt = -1.0f; // game time a timed pause ends; negative while none
    int currentPoint = 0;   // path point last passed

    // What the last Place left behind.
    int segment_ = 0;        // route segment holding `distance`
    int facingSegment_ = -1; // segment and direction `facing_` was worked out for; -1: none
    float facingDirection_ = 0.0f;
    bool faces_ = false; // the segment has a heading to face
    Quaternion facing_;
    bool placed_ = false; // the fields below describe a placing on this route
    float placedDistance_ = 0.0f;
    float placedDirection_ = 0.0f;
    std::uint64_t placedStamp_ = 0; // the transform's poseStamp right after it

    void Place();
};

} // namespace patrol
