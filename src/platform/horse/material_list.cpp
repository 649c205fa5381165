/*
 * Puts one named material on a whole group of renderers, checking the entry number first so that a
 * bad one leaves them all as they were.
 */
#include "platform/horse/material_list.h"

#include "platform/anim/renderer.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void MaterialList::Apply(int entry)
{
    // Valid entries run from 0 to size - 1: with three materials, 2 is the last and 3 is logged.
    if (entry < 0 || entry >= static_cast<int>(materials.size())) {
        Log::Write("MaterialList on " + gameObject()->path() + ": no entry " + std::to_string(entry) +
                   " (it has " + std::to_string(materials.size()) + ")");
        return;
    }
    for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true))
        renderer->SetMaterial(slot, materials[entry]);
}

void MaterialList::Describe(TypeBuilder<MaterialList>& t)
{
    t.Base<Behaviour>()
        .Field<&MaterialList::materials>("materials")
        .Field<&MaterialList::slot>("slot")
        .Op<&MaterialList::Apply>("Apply");
}

} // namespace patrol
