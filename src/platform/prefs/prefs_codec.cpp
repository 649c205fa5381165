/*
 * Converts preference entries to and from a one-line JSON text with a fixed header and a CRC-32 of
 * the entries. Encode serializes the entries first, then wraps that exact text with its checksum.
 * Decode peels the wrapper off by position, checks the checksum over the raw bytes, and only then
 * parses the JSON. Decoding is all or nothing: the first problem yields nullopt and a short
 * reason.
 */
#include "platform/prefs/prefs_codec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using nlohmann::json;

// Decode matches these header pieces byte for byte, so even an added space would make existing
// files unreadable.
constexpr std::string_view kHeadStart = R"({"format":1,"checksum":")";
constexpr std::size_t kChecksumDigits = 8;
constexpr std::string_view kHeadEnd = R"(","entries":)";

// One entry per byte value, for the reflected polynomial 0xEDB88320.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Works from the low bit up: shift right, and xor in the polynomial when the bit shifted
        // out was 1. For i = 128, seven plain shifts leave 1, and the eighth gives 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

std::string FloatText(float value)
{
    // 16 covers the longest shortest form of a float, e.g. "-1.17549435e-38".
    char buffer[16];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f becomes "0.1".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseFloat(const std::string& text)
{
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "1.5x" parses as 1.5 but stops before the x, so it is
    // refused.
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const json& number)
{
    // The unsigned case comes first because is_number_integer is true for it too, and reading
    // 18446744073709551615 as int64 would turn it into -1.
    if (number.is_number_unsigned()) {
        const auto value = number.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (number.is_number_integer()) {
        const auto value = number.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }
    return std::nullopt;
}

std::string ChecksumText(std::string_view entriesText)
{
    // Zero padding keeps the width at kChecksumDigits, which Decode relies on to slice the header:
    // 0x1a2b becomes "00001a2b".
    return fmt::format("{:08x}", PrefsCodec::Checksum(entriesText));
}

json EncodeValue(const PrefValue& value)
{
    switch (TypeOf(value)) {
    case PrefType::Int:
        return {{"int", std::get<int>(value)}};
    case PrefType::Float:
        return {{"float", FloatText(std::get<float>(value))}};
    case PrefType::String:
        return {{"string", std::get<std::string>(value)}};
    }
    return {};
}

std::optional<PrefValue> DecodeValue(const json& entry)
{
    // An entry is an object with exactly one member, whose key names the type, as in {"int":3}.
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    const std::string& type = entry.begin().key();
    const json& value = entry.begin().value();
    if (type == "int") return ParseInt(value);
    if (type == "float" && value.is_string()) return ParseFloat(value.get_ref<const std::string&>());
    if (type == "string" && value.is_string()) return value.get<std::string>();
    return std::nullopt;
}

} // namespace

std::string PrefsCodec::Encode(const PrefEntries& entries)
{
    json table = json::object();
    for (const auto& [key, value] : entries) table[key] = EncodeValue(value);
    // The replace handler keeps dump() from throwing on bytes that are not UTF-8.
    const std::string text = table.dump(-1, ' ', false, json::error_handler_t::replace);
    // The escaped }} prints one brace, closing the outer object.
    return fmt::format("{}{}{}{}}}\n", kHeadStart, ChecksumText(text), kHeadEnd, text);
}

std::optional<PrefEntries> PrefsCodec::Decode(std::string_view text, std::string* damage)
{
    const auto damaged = [damage](const char* how) -> std::optional<PrefEntries> {
        if (damage) *damage = how;
        return std::nullopt;
    };
    if (text.empty()) return damaged("the file is empty");
    if (text.ends_with('\n')) text.remove_suffix(1);
    // Compares only as much of the header as the file holds, so a file ending after {"form passes
    // here and is reported as cut short below.
    if (!text.starts_with(kHeadStart.substr(0, std::min(text.size(), kHeadStart.size()))))
        return damaged("the file does not start as a preferences file");
    // The shortest accepted length is 24 + 8 + 12 + 1 = 45 characters, the last being the outer
    // brace; this keeps the fixed-size cuts below within the text.
    if (text.size() < kHeadStart.size() + kChecksumDigits + kHeadEnd.size() + 1 || !text.ends_with('}'))
        return damaged("the file is cut short");
    text.remove_prefix(kHeadStart.size());
    text.remove_suffix(1);

    const std::string_view checksum = text.substr(0, kChecksumDigits);
    text.remove_prefix(kChecksumDigits);
    if (!text.starts_with(kHeadEnd)) return damaged("the file's header is malformed");
    text.remove_prefix(kHeadEnd.size());
    // Compared as text, so that the header has exactly one spelling.
    if (ChecksumText(text) != checksum) return damaged("checksum mismatch");

    // The non-throwing parse; the checks below walk a fixed depth of three, so
    // whatever nesting a file holds is never recursed into.
    const json table = json::parse(text, nullptr, false);
    // Valid JSON that is not an object, such as [], is refused as well.
    if (table.is_discarded() || !table.is_object()) return damaged("the entries do not parse");
    PrefEntries entries;
    for (const auto& [key, entry] : table.items()) {
        auto value = DecodeValue(entry);
        if (!value) return damaged("an entry has an unknown type or a value out of range");
        entries.emplace(key, std::move(*value));
    }
    return entries;
}

std::uint32_t PrefsCodec::Checksum(std::string_view entriesText)
{
    // Starting from all ones makes leading zero bytes count; with the final inversion, empty input
    // gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : entriesText) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace patrol
