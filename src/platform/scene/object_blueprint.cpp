/*
 * Applies field overrides to a component's blueprint and composes object paths for messages.
 */
#include "platform/scene/object_blueprint.h"

namespace patrol {

void ComponentBlueprint::Set(const FieldBlueprint& field)
{
    // Fields match by FieldInfo address; a replaced one keeps its place in the order.
    for (FieldBlueprint& f : fields)
        if (f.info == field.info) {
            f = field;
            return;
        }
    fields.push_back(field);
}

std::string ObjectBlueprint::path() const
{
    return parent == nullptr ? name : parent->path() + "/" + name;
}

std::string ObjectBlueprint::Where(const std::string& inFile) const
{
    return inFile + ": object \"" + path() + "\"";
}

} // namespace patrol
