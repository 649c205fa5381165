/*
 * Walks the blueprint tree before anything is built and stops at the first fault. CheckField does
 * a trial conversion of each value with ValueJson::Read, whose references come back through the
 * resolve_ callback, and CheckBinding then matches each call against its target's operations.
 * Values free of references are stored in the blueprint, so that the build need not convert them
 * again. The callback depends on current_, which CheckField sets before each read.
 */
#include "platform/scene/blueprint_checker.h"

#include "platform/core/type_info.h"
#include "platform/scene/json_node.h"
#include "platform/scene/object_blueprint.h"

namespace patrol {
namespace {

bool IsReferenceField(const FieldInfo& f)
{
    return f.kind == ValueKind::Object || (f.kind == ValueKind::List && f.element == ValueKind::Object);
}

// True when converting the value needs objects that exist only at the build, so the result of a
// trial read must not be kept.
bool HoldsReferences(const FieldInfo& f)
{
    return IsReferenceField(f) || f.kind == ValueKind::Binding ||
           (f.kind == ValueKind::List && f.element == ValueKind::Binding);
}

bool ArgumentFits(ValueKind wanted, const Value& a)
{
    switch (wanted) {
    case ValueKind::Bool:
        return a.is<bool>();
    case ValueKind::Int:
        return a.is<int>();
    case ValueKind::Float:
        // JSON writes whole numbers without a point, so 3 is accepted where a float is wanted; the
        // reverse, 3.5 for an int, is not.
        return a.is<float>() || a.is<int>();
    case ValueKind::String:
        return a.is<std::string>();
    default:
        return false;
    }
}

} // namespace

BlueprintChecker::BlueprintChecker(const std::vector<std::unique_ptr<ObjectBlueprint>>& roots)
    : roots_(roots), resolver_(roots)
{
    // Reports faults through `error` alone: the returned pointer is null even for a good
    // reference. Captures `this`, so the checker must stay at its address while the callback is in
    // use.
    resolve_ = [this](std::string_view ref, std::string& error) -> Object* {
        BlueprintTarget t;
        if (!resolver_.Resolve(ref, current_->context, t, error)) return nullptr;
        // A reference that names a component passes if that component is of the wanted type;
        // otherwise it is enough that its object carries one. Targets of bindings skip this test,
        // as their type is judged by the operation in CheckBinding.
        const TypeInfo* wanted = current_->info->refType;
        if (wanted != nullptr && IsReferenceField(*current_->info) &&
            !(t.component >= 0 && BlueprintResolver::TypeOf(t)->IsA(*wanted)) &&
            BlueprintResolver::ComponentOf(*t.object, *wanted) < 0)
            error = "that object has no " + wanted->name;
        // Nothing is built yet: what matters is that it resolves.
        return nullptr;
    };
}

bool BlueprintChecker::Check(std::string& error)
{
    for (const auto& root : roots_)
        if (!CheckObject(*root, error)) return false;
    return true;
}

// Adds object, field and component to a field's message at the level where it arose; a child's
// message already has them and goes up unchanged.
bool BlueprintChecker::CheckObject(ObjectBlueprint& o, std::string& error)
{
    for (ComponentBlueprint& c : o.components)
        for (FieldBlueprint& f : c.fields)
            if (!CheckField(f, error)) {
                error =
                    o.Where(*f.file) + ": field \"" + f.info->name + "\" on " + c.type->name + ": " + error;
                return false;
            }
    for (const auto& child : o.children)
        if (!CheckObject(*child, error)) return false;
    return true;
}

bool BlueprintChecker::CheckField(FieldBlueprint& f, std::string& error)
{
    current_ = &f;
    ValueJson::Result r = ValueJson::Read(*f.value, *f.info, resolve_);
    if (!r.error.empty()) return error = r.error, false;
    // A value that converts but cannot be used is left unready on purpose: the builder then reads
    // it again and logs why.
    if (r.usable() && !HoldsReferences(*f.info)) {
        f.checked = std::move(r.value);
        f.ready = true;
    }
    if (f.info->kind == ValueKind::Binding) return CheckBinding(f, *f.value, error);
    // The trial read has accepted the list's shape, so each item can be treated as a binding; its
    // index goes in front of the message.
    if (f.info->kind == ValueKind::List && f.info->element == ValueKind::Binding)
        for (std::size_t i = 0; i < f.value->size(); ++i)
            if (!CheckBinding(f, (*f.value)[i], error))
                return error = "item " + std::to_string(i) + " " + error, false;
    return true;
}

bool BlueprintChecker::CheckBinding(const FieldBlueprint& f, const JsonNode& binding,
                                    std::string& error) const
{
    // The shape was read above; here the call must fit its target.
    const std::string call(binding.find("call")->str());
    BlueprintTarget t;
    resolver_.Resolve(binding.find("target")->str(), f.context, t, error);
    const TypeInfo* type = BlueprintResolver::TypeOf(t);
    // A target without a component type has no operations to search; the message then speaks of a
    // GameObject.
    const OpInfo* op = type != nullptr ? type->FindOp(call) : nullptr;
    if (op == nullptr) {
        error =
            (type != nullptr ? type->name : std::string("GameObject")) + " has no operation \"" + call + "\"";
        return false;
    }
    const JsonNode* arg = binding.find("arg");
    ValueJson::Result a;
    // Without "arg" the result stays as constructed, which is what an operation taking no argument
    // requires.
    if (arg != nullptr) a = ValueJson::ReadArgument(*arg);
    if (!a.warning.empty()) return true; // logged at the build
    if (op->arg == ValueKind::None && !a.value.empty()) {
        error = "operation \"" + call + "\" of " + type->name + " takes no argument";
        return false;
    }
    // Only bool, int, float and string arguments can fit; an operation wanting another kind is
    // refused whatever is given.
    if (op->arg != ValueKind::None && !ArgumentFits(op->arg, a.value)) {
        error =
            "operation \"" + call + "\" of " + type->name + " takes " + ValueKindName(op->arg) + " argument";
        return false;
    }
    return true;
}

} // namespace patrol
