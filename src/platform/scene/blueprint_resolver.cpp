/*
 * Turns a textual reference into a blueprint pointer plus a component index by walking names down
 * the tree. Resolve splits the text, finds the object from a context or from the roots, then lets
 * ComponentOf pick the component. Built and TypeOf later read the resulting target, so they expect
 * one that Resolve accepted.
 */
#include "platform/scene/blueprint_resolver.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/scene/object_blueprint.h"
#include "platform/scene/object_path.h"

namespace patrol {
namespace {

// The step's index counts only siblings of the same name: index 1 of "Crate" in Crate, Lamp, Crate
// is the last entry, since `seen` advances on name matches alone.
ObjectBlueprint* Named(const std::vector<std::unique_ptr<ObjectBlueprint>>& list, const PathStep& step)
{
    int seen = 0;
    for (const auto& o : list)
        if (o->name == step.name && seen++ == step.index) return o.get();
    return nullptr;
}

} // namespace

bool BlueprintResolver::Resolve(std::string_view ref, const ObjectBlueprint* context, BlueprintTarget& out,
                                std::string& error) const
{
    ReferenceParts parts;
    if (!SplitReference(ref, parts, error)) return false;
    ObjectBlueprint* o = nullptr;
    if (context != nullptr) {
        // Steps start below the context, so its own name is not part of the path.
        o = Descend(const_cast<ObjectBlueprint&>(*context), parts.steps);
    } else if (parts.steps.empty()) {
        error = "\"@\" names a prefab's root and means nothing here";
        return false;
    } else {
        // The empty case has returned above, so steps[0] exists.
        o = Named(roots_, parts.steps[0]);
        for (std::size_t i = 1; i < parts.steps.size() && o != nullptr; ++i)
            o = Named(o->children, parts.steps[i]);
    }
    if (o == nullptr) {
        error = "no object \"" + std::string(parts.path) + "\"";
        return false;
    }
    // Set before the component lookup, so after a failed lookup `out` still holds the object; only
    // the return value tells.
    out = BlueprintTarget{o, -1};
    if (parts.component == nullptr) return true;
    out.component = ComponentOf(*o, *parts.component);
    if (out.component >= 0) return true;
    error = "\"" + (parts.path.empty() ? o->name : std::string(parts.path)) + "\" has no " +
            parts.component->name;
    return false;
}

Object* BlueprintResolver::Built(const BlueprintTarget& target)
{
    if (target.component < 0) return target.object->built;
    return target.object->components[static_cast<std::size_t>(target.component)].built;
}

const TypeInfo* BlueprintResolver::TypeOf(const BlueprintTarget& target)
{
    if (target.component < 0) return TypeRegistry::Get().Find("GameObject");
    return target.object->components[static_cast<std::size_t>(target.component)].type;
}

ObjectBlueprint* BlueprintResolver::Descend(ObjectBlueprint& from, const std::vector<PathStep>& steps)
{
    ObjectBlueprint* o = &from;
    for (const PathStep& step : steps) {
        o = Named(o->children, step);
        if (o == nullptr) return nullptr;
    }
    return o;
}

// List order decides: a derived component listed first wins over an exact match after it.
int BlueprintResolver::ComponentOf(const ObjectBlueprint& o, const TypeInfo& type)
{
    for (std::size_t i = 0; i < o.components.size(); ++i)
        if (o.components[i].type->IsA(type)) return static_cast<int>(i);
    return -1;
}

} // namespace patrol
