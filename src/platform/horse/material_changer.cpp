/*
 * Routes a pair of numbers to a material list: the first picks the list here, the second is passed
 * on for that list to check.
 */
#include "platform/horse/material_changer.h"

#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/horse/material_list.h"

namespace patrol {

void MaterialChanger::SetMaterial(int list, int entry)
{
    // An empty reference counts as a missing list too.
    if (list < 0 || list >= static_cast<int>(materialLists.size()) || !materialLists[list]) {
        Log::Write("MaterialChanger on " + gameObject()->path() + ": no material list " +
                   std::to_string(list));
        return;
    }
    materialLists[list]->Apply(entry);
}

void MaterialChanger::Describe(TypeBuilder<MaterialChanger>& t)
{
    t.Base<Behaviour>().Field<&MaterialChanger::materialLists>("materialLists");
}

} // namespace patrol
