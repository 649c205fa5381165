/*
 * Turns the body of a feed response into IconAd records, or into one error text. Parse builds the
 * whole JSON tree under a depth limit, checks its outer shape and then passes each element to
 * ReadRecord, which fills a fresh IconAd key by key through Read. The first fault stops the work,
 * and its message travels back through the shared error string. Result::ok is set only after the
 * last record has passed, so an empty array is a success with no records.
 */
#include "services/icon_feed_parser.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using nlohmann::json;

// Records are flat; unknown keys may hold a little structure, no more.
constexpr int kMaxDepth = 8;

// Copies one optional key into out. T and isType must go together, because get throws when the
// stored type cannot be converted to T; the test before it is what keeps this free of exceptions.
// A key that holds null is present and so counts as the wrong type.
template <class T>
bool Read(const json& record, const char* key, T& out, bool (json::*isType)() const noexcept,
          std::string& error)
{
    auto it = record.find(key);
    if (it == record.end()) return true;
    if (!((*it).*isType)()) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    out = it->template get<T>();
    return true;
}

bool ReadRecord(const json& value, IconAd& ad, std::string& error)
{
    if (!value.is_object()) {
        error = "a record is not an object";
        return false;
    }
    if (auto it = value.find("id"); it != value.end()) {
        // Integers only, within int range.
        if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
            error = "\"id\" is not an integer";
            return false;
        }
        ad.id = it->get<int>();
    }
    // The chain stops at the first key that fails, so error names that key.
    return Read(value, "bundle_id", ad.bundle_id, &json::is_string, error) &&
           Read(value, "image_url", ad.image_url, &json::is_string, error) &&
           Read(value, "active", ad.active, &json::is_boolean, error) &&
           Read(value, "image_link", ad.image_link, &json::is_string, error) &&
           Read(value, "hit_link", ad.hit_link, &json::is_string, error);
}

} // namespace

IconFeedParser::Result IconFeedParser::Parse(std::string_view body)
{
    Result result;
    bool tooDeep = false;
    // The outer array is depth 0, a record is 1 and its values are 2, which leaves room for some
    // structure under unknown keys. Returning false drops values but does not end the parse, so
    // the flag carries the verdict out.
    const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep; // stop keeping values once the limit is passed
    };
    // The final false turns off exceptions: malformed text gives a discarded value instead.
    const json feed = json::parse(body.begin(), body.end(), limitDepth, false);
    // Tested before is_discarded: once the limit is passed the callback also refuses the enclosing
    // values, and the result could be mistaken for invalid JSON.
    if (tooDeep) {
        result.error = "the feed is nested too deeply";
        return result;
    }
    if (feed.is_discarded()) {
        result.error = "the feed is not valid JSON";
        return result;
    }
    if (!feed.is_array()) {
        result.error = "the feed is not an array";
        return result;
    }
    for (const json& value : feed) {
        IconAd ad;
        if (!ReadRecord(value, ad, result.error)) {
            // Earlier records may already be in both lists; they are emptied so that a rejected
            // feed leaves none behind.
            result.records.clear();
            result.recordTexts.clear();
            return result;
        }
        result.records.push_back(std::move(ad));
        // Dumps the element as parsed, ignored keys included, on one line. The replace handler
        // substitutes invalid UTF-8 where dump would otherwise throw.
        result.recordTexts.push_back(value.dump(-1, ' ', false, json::error_handler_t::replace));
    }
    result.ok = true;
    return result;
}

// The ranges are spelled out so that the answer does not depend on the locale and bytes outside
// ASCII fail. "com.game.one" passes; "a&b" and "a/b" do not. Parse does not apply this test; it is
// a separate step for the caller.
bool IconFeedParser::IsPackageIdentifier(std::string_view text)
{
    if (text.empty()) return false;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_') return false;
    }
    return true;
}

} // namespace patrol
