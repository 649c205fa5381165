/*
 * Exposes the component's two fields to the type registry and turns its model name and node
 * indices into pointers, with null for whatever does not resolve.
 */
#include "platform/model/model_instance.h"

#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/model/model_library.h"

namespace patrol {

void ModelInstance::Describe(TypeBuilder<ModelInstance>& t)
{
    t.Base<Behaviour>().Field<&ModelInstance::model>("model").Field<&ModelInstance::nodes>("nodes");
}

const Model* ModelInstance::loadedModel() const
{
    // The library's message is dropped; callers see only null.
    std::string error;
    return model.empty() ? nullptr : ModelLibrary::Get().Find(model, error);
}

Transform* ModelInstance::Node(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < nodes.size()
               ? nodes[static_cast<std::size_t>(index)].get()
               : nullptr;
}

} // namespace patrol
