/*
 * Turns a tree of blueprints into live objects in two passes. Create makes every object and
 * component and notes each one in the `built` pointer of its blueprint; only then does SetFields
 * assign values, so a reference can point forward in the file. References are resolved by the
 * resolve_ callback, which takes the field being set from current_.
 */
#include "platform/scene/blueprint_builder.h"

#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/scene/object_blueprint.h"

namespace patrol {

BlueprintBuilder::BlueprintBuilder(const std::vector<std::unique_ptr<ObjectBlueprint>>& roots)
    : roots_(roots), resolver_(roots)
{
    // Captures `this`, so the callback holds only while the builder stays at its address.
    resolve_ = [this](std::string_view ref, std::string& error) -> Object* {
        BlueprintTarget t;
        if (!resolver_.Resolve(ref, current_->context, t, error)) return nullptr;
        return BlueprintResolver::Built(t);
    };
}

std::vector<GameObject*> BlueprintBuilder::Build(Transform* parent)
{
    std::vector<GameObject*> built;
    built.reserve(roots_.size());
    for (const auto& root : roots_) {
        Create(*root, parent);
        built.push_back(root->built);
    }
    for (const auto& root : roots_) SetFields(*root);
    return built;
}

void BlueprintBuilder::Create(ObjectBlueprint& o, Transform* parent)
{
    GameObject* g = GameObject::Create(o.name, parent);
    g->tag = o.tag;
    if (!o.active) g->SetActive(false);
    o.built = g;
    // Slot 0 is the Transform, which the new object already has, so adding components starts at 1.
    o.components[0].built = g->transform();
    for (std::size_t i = 1; i < o.components.size(); ++i)
        o.components[i].built = g->AddComponent(*o.components[i].type);
    for (const auto& child : o.children) Create(*child, g->transform());
}

void BlueprintBuilder::SetFields(const ObjectBlueprint& o)
{
    for (const ComponentBlueprint& c : o.components)
        for (const FieldBlueprint& f : c.fields) {
            std::string problem;
            // The checker has already converted this value; what is left unready holds references
            // or gave a warning and is read now, with the targets built.
            if (f.ready) {
                problem = f.info->set(c.built, f.checked);
            } else {
                // Must be set before Read, since resolve_ looks up the path from this field's
                // context.
                current_ = &f;
                ValueJson::Result r = ValueJson::Read(*f.value, *f.info, resolve_);
                problem = !r.error.empty() ? r.error : r.warning;
                if (problem.empty()) problem = f.info->set(c.built, r.value);
            }
            if (problem.empty()) continue;
            Log::Write(o.Where(*f.file) + ": field \"" + f.info->name + "\" on " + c.type->name + ": " +
                       problem + "; it keeps its default");
        }
    for (const auto& child : o.children) SetFields(*child);
}

} // namespace patrol
