/*
 * Gives every value kind a phrase with its article, ready to follow words such as "expects".
 */
#include "platform/core/value.h"

namespace patrol {

const char* ValueKindName(ValueKind k)
{
    // There is no default case, so compilers that check switches over enums can warn when a new
    // kind lacks a phrase.
    switch (k) {
    case ValueKind::None:
        return "nothing";
    case ValueKind::Bool:
        return "a bool";
    case ValueKind::Int:
        return "an integer";
    case ValueKind::Float:
        return "a number";
    case ValueKind::String:
        return "a string";
    case ValueKind::Vec3:
        return "a vector";
    case ValueKind::Color:
        return "a colour";
    case ValueKind::Enum:
        return "an enum name";
    case ValueKind::Curve:
        return "a curve";
    case ValueKind::Object:
        return "a reference";
    case ValueKind::Asset:
        return "an asset name";
    case ValueKind::List:
        return "a list";
    case ValueKind::Binding:
        return "a binding";
    }
    // Reached only by a number that matches no enumerator.
    return "a value";
}

} // namespace patrol
