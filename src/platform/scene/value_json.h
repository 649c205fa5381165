#pragma once
// Conversion between JSON and the reflection Value of a registered field, as
// scene files, prefab overrides and the driver write values:
//   bool, int, string   true, 12, "text"
//   float               any number, written back in the shortest text that
//                       reads as the same float (347.6, not 347.6000061)
//   Vec3, Color         [x,y,z]; [r,g,b,a] or [r,g,b] with alpha 1
//   enum                its name; an integer is accepted
//   curve               [[time,value,inTangent,outTangent],...]; a tangent may be
//                       "Infinity" or "-Infinity" (a step)
//   asset               its name (null is no asset)
//   reference           "@Path" or "@Path#Type", or null
//   list                an array of the above; null entries for references
//   binding             {"target": "@Path#Type", "call": "op", "arg": <json>}
// References are resolved by the caller's resolver: from the scene roots, from
// a prefab's root, or as the driver sees them.
#include "platform/core/value.h"
#include "platform/scene/json_node.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace patrol {

struct FieldInfo;

class ValueJson {
public:
    // The object or component `ref` names; null with `error` set when none.
    // Returning null without an error stands for a null reference.
    using Resolver = std::function<Object*(std::string_view ref, std::string& error)>;
    // The text a reference is written as ("@Path" or "@Path#Type").
    using PathWriter = std::function<std::string(const Object& target)>;

    struct Result {
        Value value;
        // The JSON does not fit the field (wrong JSON type, bad reference):
        // content that says this fails its load.
        std::string error;
        // It fits but cannot be used (not a finite float, no such enum name,
        // beyond the int range): the field keeps its value, and the caller
        // logs this.
        std::string warning;
        bool usable() const { return error.empty() && warning.empty(); }
    };

    static Result Read(const nlohmann::json& j, const FieldInfo& field, const Resolver& resolve);
    static Result Read(const JsonNode& j, const FieldInfo& field, const Resolver& resolve);
    // An operation's argument, by its JSON type alone: bool, integer, float
    // (written with a '.' or an exponent), string; null is no argument.
    static Result ReadArgument(const nlohmann::json& j);
    static Result ReadArgument(const JsonNode& j);

    static nlohmann::json Write(const Value& v, const FieldInfo& field, const PathWriter& writePath);
    static nlohmann::json WriteArgument(const Value& v);
    // The shortest decimal that reads back as `v`, as a JSON number.
    static nlohmann::json WriteFloat(float v);
};

} // namespace patrol
