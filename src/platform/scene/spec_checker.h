#pragma once
// The second look at a content tree, once every object of it is known: each
// field value must convert for its field, each reference must name an object
// of the tree that carries what the field wants, and each binding must call
// an operation its target has, with a fitting argument. Values that fit but
// cannot be used (NaN, an unknown enum name) pass here; the build logs them.
#include "platform/scene/spec_resolver.h"
#include "platform/scene/value_json.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace patrol {

struct FieldSpec;
struct ObjectSpec;

class SpecChecker {
public:
    explicit SpecChecker(const std::vector<std::unique_ptr<ObjectSpec>>& roots);

    // False with the first fault, naming its file and object.
    bool Check(std::string& error);

private:
    bool CheckObject(ObjectSpec& o, std::string& error);
    bool CheckField(FieldSpec& f, std::string& error);
    bool CheckBinding(const FieldSpec& f, const nlohmann::ordered_json& binding, std::string& error) const;

    const std::vector<std::unique_ptr<ObjectSpec>>& roots_;
    SpecResolver resolver_;
    ValueJson::Resolver resolve_; // resolves for current_
    const FieldSpec* current_ = nullptr;
};

} // namespace patrol
