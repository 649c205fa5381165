/*
 * Binds the light's fields to the names that the type registry knows them by.
 */
#include "platform/render/light.h"

#include "platform/core/type_registry.h"

namespace patrol {

void Light::Describe(TypeBuilder<Light>& t)
{
    t.Base<Behaviour>()
        .Field<&Light::lightType>("type")
        .Field<&Light::color>("color")
        .Field<&Light::intensity>("intensity")
        .Field<&Light::range>("range");
}

} // namespace patrol
