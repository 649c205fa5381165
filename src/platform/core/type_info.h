#pragma once
// What the registry knows of a type: its name, its fields and its operations.
// Types are components, GameObject itself, or static classes of run-wide
// state (fields only).
#include "platform/core/hooks.h"
#include "platform/core/value.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace patrol {

class Behaviour;
class Component;
struct TypeInfo;

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int v) const;
    const int* ValueOf(std::string_view name) const;
};

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    ValueKind element = ValueKind::None; // for lists
    const TypeInfo* refType = nullptr;   // for references: the component type, null for GameObject
    const EnumInfo* enumInfo = nullptr;
    bool readOnly = false; // run-time state: readable by the driver, not settable
    std::function<Value(const void* obj)> get;
    // Returns an empty string on success, else what is wrong with the value.
    std::function<std::string(void* obj, const Value& v)> set;
};

struct OpInfo {
    std::string name;
    ValueKind arg = ValueKind::None;
    bool returnsValue = false;
    std::function<Value(void* obj, const Value& arg)> call;
    // For no-argument operations of behaviours: the method, so Invoke can
    // match calls made by member pointer with calls made by name.
    void (Behaviour::*method)() = nullptr;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int index = -1; // dense, in the order the registry first saw the types
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    bool registered = false; // false for a type only seen through AddComponent<T>
    HookMask hooks = 0;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    const OpInfo* FindOp(std::string_view n) const;
    const OpInfo* FindOp(void (Behaviour::*method)()) const;
    bool IsA(const TypeInfo& other) const;
};

} // namespace patrol
