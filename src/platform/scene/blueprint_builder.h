#pragma once
// Builds a checked content tree: every object with its components first, in
// file order, then every field through the registry, so that references find
// their targets wherever they are in the file. Meant to run inside an engine
// batch, so that nothing wakes before the whole tree is in place.
#include "platform/scene/blueprint_resolver.h"
#include "platform/scene/value_json.h"

#include <memory>
#include <vector>

namespace patrol {

class GameObject;
class Transform;
struct FieldBlueprint;
struct ObjectBlueprint;

class BlueprintBuilder {
public:
    explicit BlueprintBuilder(const std::vector<std::unique_ptr<ObjectBlueprint>>& roots);

    // The roots, built under `parent` (or as roots of the active scene). A
    // value that fits its field but cannot be used is a log line; the field
    // keeps its default.
    std::vector<GameObject*> Build(Transform* parent);

private:
    void Create(ObjectBlueprint& o, Transform* parent);
    void SetFields(const ObjectBlueprint& o);

    const std::vector<std::unique_ptr<ObjectBlueprint>>& roots_;
    BlueprintResolver resolver_;
    ValueJson::Resolver resolve_; // resolves for current_
    const FieldBlueprint* current_ = nullptr;
};

} // namespace patrol
