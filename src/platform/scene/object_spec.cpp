/*
 * Replaces or appends field values on a component spec and spells an object's place in its tree
 * for messages.
 */
#include "platform/scene/object_spec.h"

namespace patrol {

void ComponentSpec::Set(const FieldSpec& field)
{
    for (FieldSpec& f : fields)
        if (f.info == field.info) {
            f = field;
            return;
        }
    fields.push_back(field);
}

std::string ObjectSpec::path() const
{
    // Recurses to the root: C under B under A gives "A/B/C".
    return parent == nullptr ? name : parent->path() + "/" + name;
}

std::string ObjectSpec::Where(const std::string& inFile) const
{
    return inFile + ": object \"" + path() + "\"";
}

} // namespace patrol
