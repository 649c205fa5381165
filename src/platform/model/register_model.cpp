/*
 * Adds the model component to the given registry under its content name.
 */
#include "platform/model/register_model.h"

#include "platform/core/type_registry.h"
#include "platform/model/model_instance.h"

namespace patrol {

void RegisterModelTypes(TypeRegistry& r)
{
    r.Add<ModelInstance>("ModelInstance");
}

} // namespace patrol
