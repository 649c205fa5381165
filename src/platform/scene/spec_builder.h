#pragma once
// Builds a checked content tree: every object with its components first, in
// file order, then every field through the registry, so that references find
// their targets wherever they are in the file. Meant to run inside an engine
// batch, so that nothing wakes before the whole tree is in place.
#include "platform/scene/spec_resolver.h"
#include "platform/scene/value_json.h"

#include <memory>
#include <vector>

namespace patrol {

class GameObject;
class Transform;
struct FieldSpec;
struct ObjectSpec;

class SpecBuilder {
public:
    explicit SpecBuilder(const std::vector<std::unique_ptr<ObjectSpec>>& roots);

    // The roots, built under `parent` (or as roots of the active scene). A
    // value that fits its field but cannot be used is a log line; the field
    // keeps its default.
    std::vector<GameObject*> Build(Transform* parent);

private:
    void Create(ObjectSpec& o, Transform* parent);
    void SetFields(const ObjectSpec& o);

    const std::vector<std::unique_ptr<ObjectSpec>>& roots_;
    SpecResolver resolver_;
    ValueJson::Resolver resolve_; // resolves for current_
    const FieldSpec* current_ = nullptr;
};

} // namespace patrol
