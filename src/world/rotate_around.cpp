/*
 * Start stores the target's position and turns to face it; Update then circles that stored point
 * without reading the target again.
 */
#include "world/rotate_around.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

namespace {

constexpr float kDegreesPerSecondPerMod = 20.0f;

} // namespace

void RotateAround::Describe(TypeBuilder<RotateAround>& t)
{
    t.Base<Behaviour>()
        .Field<&RotateAround::target>("target")
        .Field<&RotateAround::speedMod>("speedMod")
        .State<&RotateAround::point>("point");
}

void RotateAround::Start()
{
    point = target->transform()->position();
    transform()->LookAt(point);
}

void RotateAround::Update()
{
    // With a `speedMod` of 10 and a frame of 0.02 s the step is 4 degrees.
    transform()->RotateAround(point, Vec3::up(), kDegreesPerSecondPerMod * speedMod * Time::deltaTime());
}

} // namespace patrol
