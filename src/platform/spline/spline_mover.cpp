#include "platform/spline/spline_mover.h"

#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/spline/waypoint_path.h"

namespace patrol {

void SplineMover::Start()
{
    if (onStart) StartMove();
}

void SplineMover::StartMove()
{
    route.Build(pathContainer->WorldPoints(), pathContainer->curved, loopType == SplineLoopType::Loop);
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
    t.SetPosition(route.PositionAt(distance));
    const Vec3 heading = route.DirectionAt(distance) * direction;
    if (heading.sqrMagnitude() > 0.0f) t.SetRotation(Quaternion::LookRotation(heading));
    currentPoint = route.PointIndexAt(distance);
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
