/*
 * Forwards name, tag, transform and sibling lookups to the owning GameObject, so these calls need
 * an owner to be set first.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/type_info.h"

namespace patrol {

Transform* Component::transform() const
{
    return gameObject_->transform();
}
const std::string& Component::name() const
{
    return gameObject_->name;
}
const std::string& Component::tag() const
{
    return gameObject_->tag;
}
const std::vector<Component*>& Component::siblings() const
{
    return gameObject_->components();
}
void Component::SetType(const TypeInfo& type)
{
    // ComponentCast indexes its remembered answers by typeIndex_, so both fields must change
    // together.
    type_ = &type;
    typeIndex_ = type.index;
}
bool Component::CompareTag(std::string_view t) const
{
    return gameObject_->tag == t;
}

} // namespace patrol
