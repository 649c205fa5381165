/*
 * Makes, reads and prints JsonNode, a small tagged value whose type_ says which union member holds
 * the data. The factories set the tag and its member together; strings and containers store a
 * borrowed pointer and a count, so the memory behind them must outlive the node. The number
 * readers, the spans and find test the tag and give zero, an empty span or null for the wrong
 * type. ToJson and dump recurse through the tree and return results that no longer depend on the
 * document.
 */
#include "platform/scene/json_node.h"

#include <nlohmann/json.hpp>

namespace patrol {

JsonNode JsonNode::Bool(bool v)
{
    JsonNode n;
    n.type_ = Type::Bool;
    n.bool_ = v;
    return n;
}

JsonNode JsonNode::Integer(std::int64_t v)
{
    JsonNode n;
    n.type_ = Type::Integer;
    n.integer_ = v;
    return n;
}

JsonNode JsonNode::Unsigned(std::uint64_t v)
{
    JsonNode n;
    n.type_ = Type::Unsigned;
    n.unsigned_ = v;
    return n;
}

JsonNode JsonNode::Float(double v)
{
    JsonNode n;
    n.type_ = Type::Float;
    n.float_ = v;
    return n;
}

JsonNode JsonNode::String(std::string_view v)
{
    JsonNode n;
    n.type_ = Type::String;
    n.string_ = v.data();
    n.size_ = static_cast<std::uint32_t>(v.size());
    return n;
}

// `items` must be one contiguous run, as elements() and operator[] index from it. It may be null
// when `count` is 0.
JsonNode JsonNode::Array(const JsonNode* items, std::size_t count)
{
    JsonNode n;
    n.type_ = Type::Array;
    n.items_ = items;
    n.size_ = static_cast<std::uint32_t>(count);
    return n;
}

JsonNode JsonNode::Object(const JsonMember* members, std::size_t count)
{
    JsonNode n;
    n.type_ = Type::Object;
    n.members_ = members;
    n.size_ = static_cast<std::uint32_t>(count);
    return n;
}

const char* JsonNode::type_name() const
{
    switch (type_) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return "boolean";
    case Type::Integer:
    case Type::Unsigned:
    case Type::Float:
        return "number";
    case Type::String:
        return "string";
    case Type::Array:
        return "array";
    case Type::Object:
        return "object";
    }
    return "null";
}

std::int64_t JsonNode::integer() const
{
    switch (type_) {
    case Type::Integer:
        return integer_;
    case Type::Unsigned:
        // Values above INT64_MAX wrap: 18446744073709551615 reads as -1.
        return static_cast<std::int64_t>(unsigned_);
    case Type::Float:
        // Cuts toward zero, 2.9 to 2 and -2.9 to -2. The cast is defined only when the result fits
        // the type.
        return static_cast<std::int64_t>(float_);
    default:
        return 0;
    }
}

std::uint64_t JsonNode::unsigned_integer() const
{
    switch (type_) {
    case Type::Integer:
        // A negative value wraps modulo 2^64, so -1 reads as 18446744073709551615.
        return static_cast<std::uint64_t>(integer_);
    case Type::Unsigned:
        return unsigned_;
    case Type::Float:
        return static_cast<std::uint64_t>(float_);
    default:
        return 0;
    }
}

double JsonNode::number() const
{
    switch (type_) {
    case Type::Integer:
        // Beyond 2^53 not every integer has a double: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(integer_);
    case Type::Unsigned:
        return static_cast<double>(unsigned_);
    case Type::Float:
        return float_;
    default:
        return 0;
    }
}

std::span<const JsonNode> JsonNode::elements() const
{
    // The empty span lets callers loop over any node without testing its type first.
    if (type_ != Type::Array) return {};
    return {items_, size_};
}

std::span<const JsonMember> JsonNode::members() const
{
    if (type_ != Type::Object) return {};
    return {members_, size_};
}

const JsonNode& JsonNode::operator[](std::size_t i) const
{
    // Tests neither type nor bound: the node must be an array and `i` below size().
    return items_[i];
}

const JsonNode* JsonNode::find(std::string_view key) const
{
    // A linear scan comparing decoded keys. The pointer it returns leads into the document's
    // memory.
    for (const JsonMember& m : members())
        if (m.key == key) return &m.value;
    return nullptr;
}

nlohmann::json JsonNode::ToJson() const
{
    switch (type_) {
    case Type::Null:
        return nullptr;
    case Type::Bool:
        return bool_;
    case Type::Integer:
        return integer_;
    case Type::Unsigned:
        return unsigned_;
    case Type::Float:
        return float_;
    case Type::String:
        return std::string(str());
    case Type::Array: {
        // Made explicitly as an array, so an empty one stays [] and does not turn into null; the
        // object case does the same.
        nlohmann::json out = nlohmann::json::array();
        for (const JsonNode& e : elements()) out.push_back(e.ToJson());
        return out;
    }
    case Type::Object: {
        nlohmann::json out = nlohmann::json::object();
        // nlohmann::json sorts its keys, so file order is lost here.
        for (const JsonMember& m : members()) out[std::string(m.key)] = m.value.ToJson();
        return out;
    }
    }
    return nullptr;
}

// Containers in file order, as an ordered nlohmann document would print them.
std::string JsonNode::dump() const
{
    if (type_ != Type::Object) {
        // Scalars go through the library, which supplies its number format and string escaping.
        if (type_ != Type::Array) return ToJson().dump();
        std::string out = "[";
        for (std::size_t i = 0; i < size_; ++i) out += (i > 0 ? "," : "") + items_[i].dump();
        return out + "]";
    }
    // {"b":1,"a":[2]} prints just so, whereas ToJson().dump() would put "a" first. Keys pass
    // through the library to be quoted and escaped.
    std::string out = "{";
    for (std::size_t i = 0; i < size_; ++i)
        out += (i > 0 ? "," : "") + nlohmann::json(std::string(members_[i].key)).dump() + ":" +
               members_[i].value.dump();
    return out + "}";
}

} // namespace patrol
