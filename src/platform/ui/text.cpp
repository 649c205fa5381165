/*
 * Registers the text with its size, colour and alignment, on top of the rectangle fields that come
 * from Widget.
 */
#include "platform/ui/text.h"

#include "platform/core/type_registry.h"

namespace patrol {

void Text::Describe(TypeBuilder<Text>& t)
{
    t.Base<Widget>()
        .Field<&Text::text>("text")
        .Field<&Text::fontSize>("fontSize")
        .Field<&Text::color>("color")
        .Field<&Text::alignment>("alignment");
}

} // namespace patrol
