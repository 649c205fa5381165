/*
 * Registers the camera, light and atmosphere components by name, along with the enum that a
 * light's type field uses.
 */
#include "platform/render/register_render.h"

#include "platform/core/type_registry.h"
#include "platform/render/atmosphere.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace patrol {

void RegisterRenderTypes(TypeRegistry& r)
{
    // Only the enum is checked for an earlier registration; the types below are added
    // unconditionally.
    if (r.EnumOf<LightType>() == nullptr)
        r.AddEnum<LightType>("LightType",
                             {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    r.Add<Camera>("Camera");
    r.Add<Light>("Light");
    r.Add<Atmosphere>("Atmosphere");
}

} // namespace patrol
