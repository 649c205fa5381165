#pragma once
// One value of a parsed content document (JsonDocument): read-only, 16
// bytes, with the document's memory behind it. The calls are named as
// nlohmann's, so code that reads content can read either. Strings and keys
// are views into the document and live as long as it does.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

namespace patrol {

struct JsonMember;

class JsonNode {
public:
    enum class Type : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    JsonNode() : null_(nullptr) {}
    static JsonNode Bool(bool v);
    static JsonNode Integer(std::int64_t v);
    static JsonNode Unsigned(std::uint64_t v);
    static JsonNode Float(double v);
    static JsonNode String(std::string_view v);
    static JsonNode Array(const JsonNode* items, std::size_t n);
    static JsonNode Object(const JsonMember* members, std::size_t n);

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Bool; }
    bool is_number() const
    {
        return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float;
    }
    bool is_number_integer() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool is_number_unsigned() const { return type_ == Type::Unsigned; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }
    // As nlohmann names them in messages: "null", "boolean", "number", ...
    const char* type_name() const;

    bool boolean() const { return bool_; }
    // Numbers convert between their kinds as a C++ cast would.
    std::int64_t integer() const;
    std::uint64_t unsigned_integer() const;
    double number() const;
    std::string_view str() const { return {string_, size_}; }

    // Items of an array, members of an object; 0 for anything else.
    std::size_t size() const { return type_ == Type::Array || type_ == Type::Object ? size_ : 0; }
    std::span<const JsonNode> elements() const;      // an array's
    std::span<const JsonMember> members() const;     // an object's, in file order
    const JsonNode& operator[](std::size_t i) const; // an array's i-th
    // An object's first member named `key`; null when none (or not an object).
    const JsonNode* find(std::string_view key) const;

    // The value as nlohmann holds it: for messages that quote a value, and for
    // code that wants the library's own type.
    nlohmann::json ToJson() const;
    std::string dump() const;

    const JsonNode* begin() const { return elements().data(); }
    const JsonNode* end() const { return elements().data() + elements().size(); }

private:
    Type type_ = Type::Null;
    std::uint32_t size_ = 0; // a string's bytes, a container's entries
    union {
        std::nullptr_t null_;
        bool bool_;
        std::int64_t integer_;
        std::uint64_t unsigned_;
        double float_;
        const char* string_;
        const JsonNode* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonNode value;
};

} // namespace patrol
