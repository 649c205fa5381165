/*
 * Carries an object along a route by adding to a distance each frame and placing the object where
 * that distance falls. StartMove builds the route and resets the state the later steps rely on,
 * Update advances the distance and handles the end of the route by loop type, and Place turns the
 * distance into a pose. Place needs a route with a length, which StartMove makes sure of before it
 * sets moving. It remembers its last result to skip work when nothing has changed.
 */
#include "platform/spline/spline_mover.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/spline/waypoint_path.h"

#include <cstring>

namespace patrol {

void SplineMover::Start()
{
    if (onStart) StartMove();
}

void SplineMover::StartMove()
{
    route.Build(pathContainer->WorldPoints(), pathContainer->curved, loopType == SplineLoopType::Loop);
    // Leaving before Place matters, as its lookups need a route with at least one segment.
    if (route.length() <= 0.0f) {
        Log::Write("SplineMover on " + gameObject()->path() + ": path " +
                   pathContainer->gameObject()->path() + " has fewer than two distinct points");
        moving = false;
        return;
    }
    distance = 0.0f;
    direction = 1.0f;
    moving = true;
    paused = false;
    resumeAt = -1.0f;
    // A new route: nothing found on the old one holds.
    segment_ = 0;
    facingSegment_ = -1;
    // Without this a restart could match a placing at distance 0 on the old route and leave the
    // object there.
    placed_ = false;
    Place();
}

void SplineMover::Pause(float delay)
{
    paused = true;
    resumeAt = delay > 0.0f ? Time::time() + delay : -1.0f;
}

void SplineMover::Resume()
{
    paused = false;
    resumeAt = -1.0f;
}

void SplineMover::Stop()
{
    moving = false;
    Resume();
}

void SplineMover::ChangeSpeed(float value)
{
    speed = value;
}

void SplineMover::Update()
{
    if (!moving) return;
    if (paused) {
        if (resumeAt < 0.0f || Time::time() < resumeAt) return;
        Resume();
    }
    const float length = route.length();
    float d = distance + direction * Mathf::Max(speed, 0.0f) * Time::deltaTime();
    switch (loopType) {
    case SplineLoopType::Once:
        // The move ends here, but Place still runs below and puts the object on the end of the
        // route.
        if (d >= length) {
            d = length;
            moving = false;
        }
        break;
    case SplineLoopType::Loop:
        d = Mathf::Repeat(d, length);
        break;
    case SplineLoopType::PingPong:
        // A step may carry past an end: the rest of it runs back the other way.
        while (d > length || d < 0.0f) {
            // With a length of 10, 25 becomes -5 and then 5, heading forwards again: two turns in
            // one step. The loop can settle because the length is above zero.
            if (d > length) {
                d = 2.0f * length - d;
                direction = -1.0f;
            } else {
                d = -d;
                direction = 1.0f;
            }
        }
        break;
    }
    distance = d;
    Place();
}

void SplineMover::Place()
{
    Transform& t = *transform();
    segment_ = route.SegmentNear(distance, segment_);
    currentPoint = route.PointIndexOn(segment_, distance);
    // Standing where it was put last, and neither it nor anything above it
    // has moved since: placing it again would write the very same pose.
    if (placed_ && std::memcmp(&distance, &placedDistance_, sizeof distance) == 0 &&
        direction == placedDirection_ && t.poseStamp() == placedStamp_)
        return;
    t.SetPosition(route.PositionOn(segment_, distance));
    // The facing only changes from one segment to the next, or on turning round.
    if (segment_ != facingSegment_ || direction != facingDirection_) {
        const Vec3 heading = route.DirectionOf(segment_) * direction;
        // A heading of zero length gives no way to look, so the object then keeps the rotation it
        // has.
        faces_ = heading.sqrMagnitude() > 0.0f;
        if (faces_) facing_ = Quaternion::LookRotation(heading);
        facingSegment_ = segment_;
        facingDirection_ = direction;
    }
    if (faces_) t.SetRotation(facing_);
    placed_ = true;
    placedDistance_ = distance;
    placedDirection_ = direction;
    // Read after both setters, so that the stamp covers this placing's own changes and a later
    // difference means something else moved the object.
    placedStamp_ = t.poseStamp();
}

void SplineMover::Describe(TypeBuilder<SplineMover>& t)
{
    t.Base<Behaviour>()
        .Field<&SplineMover::pathContainer>("pathContainer")
        .Field<&SplineMover::speed>("speed")
        .Field<&SplineMover::onStart>("onStart")
        .Field<&SplineMover::loopType>("loopType")
        .State<&SplineMover::moving>("moving")
        .State<&SplineMover::paused>("paused")
        .State<&SplineMover::distance>("distance")
        .State<&SplineMover::currentPoint>("currentPoint")
        .Op<&SplineMover::StartMove>("StartMove")
        .Op<&SplineMover::Pause>("Pause")
        .Op<&SplineMover::Resume>("Resume")
        .Op<&SplineMover::Stop>("Stop")
        .Op<&SplineMover::ChangeSpeed>("ChangeSpeed");
}

} // namespace patrol
