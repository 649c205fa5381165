/*
 * Reads JSON into the Value a field's kind calls for, and writes such Values back as JSON. One
 * Reader template serves both nlohmann's values and JsonNode, because a small set of overloads
 * hides how each hands out its contents. Kind picks the reading, and lists and bindings call back
 * into the same methods for their parts. The steps share one Result: an error ends the reading, a
 * warning lets it go on, and a value is handed over when both are empty. Writing goes mostly by
 * the type the Value holds.
 */
#include "platform/scene/value_json.h"

#include "platform/core/type_info.h"
#include "platform/scene/json_node.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

// Held as a double so that Float can compare before it narrows: 1e39 is a fine double, but
// converting it to float would be undefined.
constexpr double kFloatMax = std::numeric_limits<float>::max();

// The few calls the reader needs, for nlohmann's values and content's own.
std::string_view Text(const nlohmann::json& j)
{
    // The view points into the string inside j, so it must not outlive j. get_ref throws when j
    // holds another type, which is why callers check is_string first.
    return j.get_ref<const std::string&>();
}
std::string_view Text(const JsonNode& j)
{
    return j.str();
}
template <class Json> bool Boolean(const Json& j)
{
    return j.template get<bool>();
}
bool Boolean(const JsonNode& j)
{
    return j.boolean();
}
template <class Json> std::int64_t Signed(const Json& j)
{
    return j.template get<std::int64_t>();
}
std::int64_t Signed(const JsonNode& j)
{
    return j.integer();
}
template <class Json> std::uint64_t Unsigned(const Json& j)
{
    return j.template get<std::uint64_t>();
}
std::uint64_t Unsigned(const JsonNode& j)
{
    return j.unsigned_integer();
}
template <class Json> double Number(const Json& j)
{
    return j.template get<double>();
}
double Number(const JsonNode& j)
{
    return j.number();
}
// Calls f(key, value) for each member, in order, until it returns false.
template <class Json, class F> void EachMember(const Json& j, F&& f)
{
    for (const auto& [key, v] : j.items())
        if (!f(std::string_view(key), v)) return;
}
template <class F> void EachMember(const JsonNode& j, F&& f)
{
    for (const JsonMember& m : j.members())
        if (!f(m.key, m.value)) return;
}

template <class Json> class Reader {
public:
    Reader(const FieldInfo& field, const ValueJson::Resolver* resolve, ValueJson::Result& result)
        : field_(field), resolve_(resolve), r_(result)
    {
    }

    // Fills r_.error on a mismatch (and stops there); a value that fits but
    // cannot be used leaves the first such complaint in r_.warning.
    Value Kind(const Json& j, ValueKind kind)
    {
        switch (kind) {
        case ValueKind::Bool:
            if (j.is_boolean()) return Boolean(j);
            return Mismatch(j, "a bool");
        case ValueKind::Int:
            return Int(j);
        case ValueKind::Float: {
            float f = 0;
            return Float(j, f) ? Value(f) : Value();
        }
        case ValueKind::String:
            if (j.is_string()) return std::string(Text(j));
            return Mismatch(j, "a string");
        case ValueKind::Vec3: {
            float c[3];
            if (!Floats(j, c, 3, 3, "a vector [x,y,z]")) return {};
            return Vec3{c[0], c[1], c[2]};
        }
        case ValueKind::Color: {
            // Floats writes only as many entries as the array has, so [1,0,0] leaves the alpha at
            // the 1 set here.
            float c[4] = {0, 0, 0, 1};
            if (!Floats(j, c, 3, 4, "a colour [r,g,b,a]")) return {};
            return Color{c[0], c[1], c[2], c[3]};
        }
        case ValueKind::Enum:
            return Enum(j);
        case ValueKind::Curve:
            return Curve(j);
        case ValueKind::Asset:
            if (j.is_null()) return std::string();
            if (j.is_string()) return std::string(Text(j));
            return Mismatch(j, "an asset name");
        case ValueKind::Object:
            return Reference(j);
        case ValueKind::List:
            return List(j);
        case ValueKind::Binding:
            return Binding(j);
        case ValueKind::None:
            break;
        }
        r_.error = "cannot be set from content";
        return {};
    }

    Value Argument(const Json& j)
    {
        if (j.is_null()) return {};
        if (j.is_boolean()) return Boolean(j);
        if (j.is_number_integer()) return Int(j);
        if (j.is_number_float()) {
            float f = 0;
            return Float(j, f) ? Value(f) : Value();
        }
        if (j.is_string()) return std::string(Text(j));
        return Mismatch(j, "a bool, number or string argument");
    }

private:
    Value Mismatch(const Json& j, const char* wanted)
    {
        r_.error = std::string("expects ") + wanted + ", got " + j.type_name();
        return {};
    }

    void Warn(std::string text)
    {
        // Keeping the first complaint matters because reading goes on after a warning: in a list
        // with two numbers out of range, the first one is reported.
        if (r_.warning.empty()) r_.warning = std::move(text);
    }

    Value Int(const Json& j)
    {
        constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        // nlohmann also reports an unsigned number as an integer, so this test has to come first.
        // Read as signed, 18446744073709551615 would turn into -1 and pass the range check; here
        // it gets a warning.
        if (j.is_number_unsigned()) {
            const auto u = Unsigned(j);
            if (u > static_cast<std::uint64_t>(hi))
                return Warn(std::to_string(u) + " is beyond the int range"), Value();
            return static_cast<int>(u);
        }
        if (j.is_number_integer()) {
            const auto i = Signed(j);
            if (i < lo || i > hi) return Warn(std::to_string(i) + " is beyond the int range"), Value();
            return static_cast<int>(i);
        }
        if (!j.is_number_float()) return Mismatch(j, "an integer");
        const double d = Number(j);
        // The range is checked before the cast below, which would be undefined for a number an int
        // cannot hold. A number out of range is a warning and one with a fraction an error: 1e10
        // warns, 2.5 fails, and 3.0 is accepted as 3.
        if (!std::isfinite(d) || d < lo || d > hi) return Warn("a number beyond the int range"), Value();
        if (std::nearbyint(d) != d) {
            r_.error = "expects an integer, got " + j.dump();
            return {};
        }
        return static_cast<int>(d);
    }

    // Leaves out untouched when it returns false, with an error for a wrong JSON type or a warning
    // for a number too large. Callers that go on after false must therefore drop what they
    // gathered.
    bool Float(const Json& j, float& out)
    {
        if (!j.is_number()) return Mismatch(j, "a number"), false;
        const double d = Number(j);
        if (!std::isfinite(d) || std::fabs(d) > kFloatMax) {
            Warn("a number beyond the float range");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    bool Floats(const Json& j, float* out, std::size_t min, std::size_t max, const char* wanted)
    {
        if (!j.is_array() || j.size() < min || j.size() > max) {
            if (j.is_array())
                r_.error =
                    std::string("expects ") + wanted + ", got " + std::to_string(j.size()) + " numbers";
            else
                Mismatch(j, wanted);
            return false;
        }
        bool usable = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Float stands on the left of && so that it runs even after an unusable number. That
            // way [1e39,0,"x"] is found to be an error, not just a warning.
            usable = Float(j[i], out[i]) && usable;
            if (!r_.error.empty()) return false;
        }
        return usable;
    }

    // An enum travels as its name, so an integer is turned into the name it stands for. Without an
    // EnumInfo there is nothing to check against, and a name, or an integer within the int range,
    // passes through as it came.
    Value Enum(const Json& j)
    {
        const EnumInfo* info = field_.enumInfo;
        if (j.is_string()) {
            std::string name(Text(j));
            if (info != nullptr && info->ValueOf(name) == nullptr)
                return Warn("\"" + name + "\" is not a name of " + info->name), Value();
            return name;
        }
        if (j.is_number_integer()) {
            Value v = Int(j);
            const int* i = v.get<int>();
            if (i == nullptr || info == nullptr) return v;
            if (const std::string* name = info->NameOf(*i)) return *name;
            return Warn(std::to_string(*i) + " is not a value of " + info->name), Value();
        }
        return Mismatch(j, "an enum name");
    }

    // A tangent: a number, or "Infinity" / "-Infinity" for a step.
    bool Tangent(const Json& j, float& out)
    {
        // JSON has no infinite number and Float refuses one, hence the two words. Another string
        // falls through to Float, which reports that it expected a number.
        if (j.is_string()) {
            const std::string_view s = Text(j);
            if (s == "Infinity" || s == "-Infinity") {
                out = s[0] == '-' ? -std::numeric_limits<float>::infinity()
                                  : std::numeric_limits<float>::infinity();
                return true;
            }
        }
        return Float(j, out);
    }

    Value Curve(const Json& j)
    {
        if (!j.is_array()) return Mismatch(j, "a curve [[time,value,inTangent,outTangent],...]");
        AnimationCurve curve;
        bool usable = true;
        for (const Json& key : j) {
            if (!key.is_array() || key.size() != 4) {
                r_.error = "expects curve keys [time,value,inTangent,outTangent], got " + key.dump();
                return {};
            }
            Keyframe k;
            // The four parts are read before the error is looked at, so after two mismatches the
            // later one is reported. An unusable number does not stop the loop: later keys are
            // still checked, and the curve is dropped at the end.
            usable = Float(key[0], k.time) && usable;
            usable = Float(key[1], k.value) && usable;
            usable = Tangent(key[2], k.inTangent) && usable;
            usable = Tangent(key[3], k.outTangent) && usable;
            if (!r_.error.empty()) return {};
            curve.AddKey(k);
        }
        return usable ? Value(std::move(curve)) : Value();
    }

    Value Reference(const Json& j)
    {
        // A null pointer of type Object*, not an empty Value, so that the result still holds a
        // reference, which WriteKind recognises.
        if (j.is_null()) return static_cast<Object*>(nullptr);
        if (!j.is_string()) return Mismatch(j, "a reference \"@Path\" or \"@Path#Type\"");
        const std::string_view ref = Text(j);
        if (ref.empty() || ref[0] != '@') {
            r_.error = "expects a reference \"@Path\" or \"@Path#Type\", got \"" + std::string(ref) + "\"";
            return {};
        }
        std::string error;
        // resolve_ is null in a Reader made for a lone argument. That holds because Argument never
        // leads here; only object fields and bindings do.
        Object* target = (*resolve_)(ref, error);
        if (!error.empty()) {
            r_.error = "\"" + std::string(ref) + "\": " + error;
            return {};
        }
        return target;
    }

    Value List(const Json& j)
    {
        if (!j.is_array()) return Mismatch(j, "a list");
        ValueList out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Items are read with the same field, so an enum list checks them against the field's
            // one EnumInfo. An item with a warning is pushed as an empty Value, but ReadAny then
            // discards the whole list. An error gains the item's place, as in "item 2 expects a
            // number, got string"; a warning does not.
            out.push_back(Kind(j[i], field_.element));
            if (!r_.error.empty()) {
                r_.error = "item " + std::to_string(i) + " " + r_.error;
                return {};
            }
        }
        return out;
    }

    Value Binding(const Json& j)
    {
        if (!j.is_object()) return Mismatch(j, "a binding {\"target\", \"call\", \"arg\"}");
        const Json* target = nullptr;
        const Json* call = nullptr;
        const Json* arg = nullptr;
        EachMember(j, [&](std::string_view key, const Json& v) {
            if (key == "target")
                target = &v;
            else if (key == "call")
                call = &v;
            else if (key == "arg")
                arg = &v;
            else
                r_.error = "a binding has no \"" + std::string(key) + "\" (it takes target, call and arg)";
            return r_.error.empty();
        });
        if (!r_.error.empty()) return {};
        if (target == nullptr || !target->is_string())
            return r_.error = "a binding needs a \"target\" reference", Value();
        if (call == nullptr || !call->is_string() || Text(*call).empty())
            return r_.error = "a binding needs the name of an operation in \"call\"", Value();
        Value t = Reference(*target);
        if (!r_.error.empty()) return {};
        // A missing arg and a null one both end as an empty Value, which WriteKind leaves out
        // again.
        Value a = arg != nullptr ? Argument(*arg) : Value();
        if (!r_.error.empty()) return {};
        // The order target, call, arg is fixed: WriteKind takes the parts by index.
        return ValueList{std::move(t), std::string(Text(*call)), std::move(a)};
    }

    const FieldInfo& field_;
    const ValueJson::Resolver* resolve_;
    ValueJson::Result& r_;
};

template <class Json>
ValueJson::Result ReadAny(const Json& j, const FieldInfo& field, const ValueJson::Resolver& resolve)
{
    ValueJson::Result r;
    Reader<Json> reader(field, &resolve, r);
    Value v = reader.Kind(j, field.kind);
    // A half-read value, such as a list with one unusable item, stays behind here, so a caller
    // that sees an error or a warning gets no part of it.
    if (r.usable()) r.value = std::move(v);
    return r;
}

template <class Json> ValueJson::Result ReadArgumentAny(const Json& j)
{
    static const FieldInfo none;
    ValueJson::Result r;
    Reader<Json> reader(none, nullptr, r);
    Value v = reader.Argument(j);
    if (r.usable()) r.value = std::move(v);
    return r;
}

nlohmann::json Tangent(float t)
{
    if (std::isinf(t)) return t > 0 ? "Infinity" : "-Infinity";
    return ValueJson::WriteFloat(t);
}

nlohmann::json WriteKind(const Value& v, ValueKind kind, ValueKind element,
                         const ValueJson::PathWriter& writePath)
{
    // A binding is held as a ValueList too, so it must be picked out by kind before the list test
    // below would write it as a plain array.
    if (kind == ValueKind::Binding) {
        const ValueList* list = v.get<ValueList>();
        if (list == nullptr || list->size() != 3) return nullptr;
        nlohmann::json out = nlohmann::json::object();
        out["target"] = WriteKind((*list)[0], ValueKind::Object, ValueKind::None, writePath);
        out["call"] = WriteKind((*list)[1], ValueKind::String, ValueKind::None, writePath);
        if (!(*list)[2].empty()) out["arg"] = ValueJson::WriteArgument((*list)[2]);
        return out;
    }
    if (const ValueList* list = v.get<ValueList>()) {
        nlohmann::json out = nlohmann::json::array();
        // The element kind is passed down as the kind, so a list of bindings writes each item as
        // an object.
        for (const Value& e : *list) out.push_back(WriteKind(e, element, ValueKind::None, writePath));
        return out;
    }
    if (const Vec3* x = v.get<Vec3>())
        return {ValueJson::WriteFloat(x->x), ValueJson::WriteFloat(x->y), ValueJson::WriteFloat(x->z)};
    if (const Color* c = v.get<Color>())
        return {ValueJson::WriteFloat(c->r), ValueJson::WriteFloat(c->g), ValueJson::WriteFloat(c->b),
                ValueJson::WriteFloat(c->a)};
    if (const AnimationCurve* curve = v.get<AnimationCurve>()) {
        nlohmann::json out = nlohmann::json::array();
        for (const Keyframe& k : curve->keys)
            out.push_back({ValueJson::WriteFloat(k.time), ValueJson::WriteFloat(k.value),
                           Tangent(k.inTangent), Tangent(k.outTangent)});
        return out;
    }
    if (Object* const* o = v.get<Object*>()) {
        if (*o == nullptr) return nullptr;
        return writePath(**o);
    }
    // What is left is bool, int, float or string, the last also serving enum names and asset
    // names; an empty Value gives null.
    return ValueJson::WriteArgument(v);
}

} // namespace

ValueJson::Result ValueJson::Read(const nlohmann::json& j, const FieldInfo& field, const Resolver& resolve)
{
    return ReadAny(j, field, resolve);
}

ValueJson::Result ValueJson::Read(const JsonNode& j, const FieldInfo& field, const Resolver& resolve)
{
    return ReadAny(j, field, resolve);
}

ValueJson::Result ValueJson::ReadArgument(const nlohmann::json& j)
{
    return ReadArgumentAny(j);
}

ValueJson::Result ValueJson::ReadArgument(const JsonNode& j)
{
    return ReadArgumentAny(j);
}

nlohmann::json ValueJson::Write(const Value& v, const FieldInfo& field, const PathWriter& writePath)
{
    return WriteKind(v, field.kind, field.element, writePath);
}

nlohmann::json ValueJson::WriteArgument(const Value& v)
{
    if (const bool* b = v.get<bool>()) return *b;
    if (const int* i = v.get<int>()) return *i;
    if (const float* f = v.get<float>()) return WriteFloat(*f);
    if (const std::string* s = v.get<std::string>()) return *s;
    return nullptr;
}

nlohmann::json ValueJson::WriteFloat(float v)
{
    if (!std::isfinite(v)) return nullptr;
    // The shortest digits that read back as this float, held as the double
    // nearest to them: its own shortest form is the same digits, which is
    // what the JSON writer prints.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    // Whole numbers go out as integers, so 5.0f is written 5 and not 5.0. Below 1e15 the
    // conversion to int64 is exact; 1e20f stays a double.
    if (std::nearbyint(d) == d && std::fabs(d) < 1e15) return static_cast<std::int64_t>(d);
    return d;
}

} // namespace patrol
