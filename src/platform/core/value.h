#pragma once
// The one currency of reflection: what a registered field or operation
// argument holds, whatever its C++ type. Scene files, button bindings and the
// driver convert their JSON to and from it.
#include "platform/core/animation_curve.h"
#include "platform/core/color.h"
#include "platform/core/vec3.h"

#include <string>
#include <variant>
#include <vector>

namespace patrol {

class Object;
struct Value;
using ValueList = std::vector<Value>;

enum class ValueKind : unsigned char {
    None,
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Color,
    Enum, // held as its name
    Curve,
    Object, // a reference to an object or a component; null allowed
    Asset,  // a prefab, material, sprite or clip, held as its name
    List,
    Binding, // a bound call: the list [target, call, arg]
};

const char* ValueKindName(ValueKind k);

struct Value {
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, AnimationCurve,
                                 Object*, ValueList>;
    Storage data;

    Value() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, Value>>>
    Value(T&& v) : data(std::forward<T>(v))
    {
    }
    Value(const char* s) : data(std::string(s)) {}

    template <class T> bool is() const { return std::holds_alternative<T>(data); }
    template <class T> const T* get() const { return std::get_if<T>(&data); }
    bool empty() const { return is<std::monostate>(); }
};

} // namespace patrol
