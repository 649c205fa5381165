/*
 * Fits the object to the main camera in OnEnable alone, so a camera that changes while the object
 * stays enabled has no effect until the next enabling.
 */
#include "world/scale_icons.h"

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"

namespace patrol {

namespace {

constexpr float kScalePerOrthoUnit = 180.0f;

} // namespace

void ScaleIcons::Describe(TypeBuilder<ScaleIcons>& t)
{
    t.Base<Behaviour>();
}

void ScaleIcons::OnEnable()
{
    // Without a main camera this raises the engine's null-reference error.
    const Camera& cam = *Ref<Camera>(Camera::main());
    const float s = cam.orthographicSize;
    Transform& t = *transform();
    // An orthographic size of 5 gives a scale of 900 in x and y.
    t.SetLocalScale({kScalePerOrthoUnit * s, kScalePerOrthoUnit * s, 1});
    const Vec3 corner = cam.ScreenToWorldPoint({0, 0, 0});
    Vec3 p = t.position();
    p.x = corner.x;
    t.SetPosition(p);
}

} // namespace patrol
