#pragma once
// The second look at a content tree, once every object of it is known: each
// field value must convert for its field, each reference must name an object
// of the tree that carries what the field wants, and each binding must call
// an operation its target has, with a fitting argument. Values that fit but
// cannot be used (NaN, an unknown enum name) pass here; the build logs them.
#include "platform/scene/blueprint_resolver.h"
#include "platform/scene/value_json.h"

#include <memory>
#include <string>
#include <vector>

namespace patrol {

class JsonNode;
struct FieldBlueprint;
struct ObjectBlueprint;

class BlueprintChecker {
public:
    explicit BlueprintChecker(const std::vector<std::unique_ptr<ObjectBlueprint>>& roots);

    // False with the first fault, naming its file and object.
    bool Check(std::string& error);

private:
    bool CheckObject(ObjectBlueprint& o, std::string& error);
    bool CheckField(FieldBlueprint& f, std::string& error);
    bool CheckBinding(const FieldBlueprint& f, const JsonNode& binding, std::string& error) const;

    const std::vector<std::unique_ptr<ObjectBlueprint>>& roots_;
    BlueprintResolver resolver_;
    ValueJson::Resolver resolve_; // resolves for current_
    const FieldBlueprint* current_ = nullptr;
};

} // namespace patrol
