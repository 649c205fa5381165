// Content's own JSON parser against nlohmann's on the corners of the grammar:
// the same texts taken, the same values read (number kinds included), and
// every refusal reported with the library's message.
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace patrol {
namespace {

struct Case {
    const char* text;
    bool ok;
};

// The document's reading written back as nlohmann holds it, types kept.
nlohmann::ordered_json Back(const JsonNode& n)
{
    using T = JsonNode::Type;
    switch (n.type()) {
    case T::Null:
        return nullptr;
    case T::Bool:
        return n.boolean();
    case T::Integer:
        return n.integer();
    case T::Unsigned:
        return n.unsigned_integer();
    case T::Float:
        return n.number();
    case T::String:
        return std::string(n.str());
    case T::Array: {
        auto out = nlohmann::ordered_json::array();
        for (const JsonNode& e : n) out.push_back(Back(e));
        return out;
    }
    case T::Object: {
        auto out = nlohmann::ordered_json::object();
        for (const JsonMember& m : n.members()) out[std::string(m.key)] = Back(m.value);
        return out;
    }
    }
    return nullptr;
}

const Case kCases[] = {
    {R"({"a": [1, -2, 3.5, 1e3, -0, 0.0, true, false, null, "x"]})", true},
    {"  \t\r\n[ ]  ", true},
    {"\xEF\xBB\xBF{}", true},                                // byte-order mark
    {"18446744073709551615", true},                          // largest unsigned
    {"18446744073709551616", true},                          // beyond 64 bits: a float
    {"-9223372036854775808", true},                          // smallest signed
    {"-9223372036854775809", true},                          // below it: a float
    {"1e-400", true},                                        // underflows to 0
    {"4.9e-324", true},                                      // the smallest subnormal
    {"1.7976931348623157e308", true},                        // the largest double
    {R"("\u00e9\ud83d\ude00\n\t\"\\\/\b\f\r")", true},       // escapes and a surrogate pair
    {"\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x8E\"", true}, // UTF-8 as it is
    {R"({"a": {"b": {"c": []}}, "d": [[[]]]})", true},
    {"", false},
    {"   ", false},
    {"{", false},
    {"[1,]", false},
    {"[1 2]", false},
    {R"({"a" 1})", false},
    {R"({"a": 1,})", false},
    {R"({a: 1})", false},
    {"01", false},
    {"-", false},
    {"1.", false},
    {".5", false},
    {"+1", false},
    {"1e", false},
    {"1e+", false},
    {"0x10", false},
    {"NaN", false},
    {"Infinity", false},
    {"1e400", false}, // the library refuses an overflow
    {"tru", false},
    {"nul", false},
    {"[] []", false},
    {"\"a", false},
    {"\"a\x01\"", false},   // a control character
    {"\"\\x\"", false},     // no such escape
    {"\"\\u12\"", false},   // a short escape
    {"\"\\ud800\"", false}, // a lone high surrogate
    {"\"\\udc00\"", false}, // a lone low surrogate
    {"\"\\ud800\\u0041\"", false},
    {"\"\xC0\xAF\"", false},         // an overlong form
    {"\"\xED\xA0\x80\"", false},     // an encoded surrogate
    {"\"\xF4\x90\x80\x80\"", false}, // beyond U+10FFFF
    {"\"\xE2\x82\"", false},         // a cut sequence
    {"\"\xFF\"", false},
    {"\xEF\xBB{}", false}, // half a byte-order mark
    {"{} x", false},
    {"/* comment */ {}", false},
    {R"({"a": 1, "a": 2})", false},
    {R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k3":9})", false},
};

TEST(JsonDocument, TakesWhatTheLibraryTakesAndReadsItAlike)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        nlohmann::ordered_json library;
        std::string libraryError;
        const bool libraryOk = ContentJson::Parse(c.text, library, libraryError);
        ASSERT_EQ(libraryOk, c.ok) << libraryError;

        JsonDocument doc;
        std::string error;
        ASSERT_EQ(ContentJson::ParseDocument(c.text, doc, error), c.ok);
        if (!c.ok) {
            EXPECT_EQ(error, libraryError);
            EXPECT_TRUE(doc.root().is_null());
            continue;
        }
        const nlohmann::ordered_json back = Back(doc.root());
        EXPECT_EQ(back.dump(), library.dump());
        // Number kinds, which dump() alone does not show for every value.
        if (library.is_number()) {
            EXPECT_EQ(back.is_number_unsigned(), library.is_number_unsigned());
            EXPECT_EQ(back.is_number_float(), library.is_number_float());
        }
    }
}

TEST(JsonDocument, KeepsKeysInFileOrderAndFindsThem)
{
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(ContentJson::ParseDocument(R"({"z": 1, "a": {"m": "v"}, "k": [2, 3]})", doc, error));
    const JsonNode& root = doc.root();
    ASSERT_EQ(root.size(), 3u);
    EXPECT_EQ(root.members()[0].key, "z");
    EXPECT_EQ(root.members()[2].key, "k");
    ASSERT_NE(root.find("a"), nullptr);
    EXPECT_EQ(root.find("a")->find("m")->str(), "v");
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ((*root.find("k"))[1].integer(), 3);
    EXPECT_EQ(root.dump(), R"({"z":1,"a":{"m":"v"},"k":[2,3]})");
}

TEST(JsonDocument, RefusesDeepNestingWithTheDepthMessage)
{
    std::string deep(ContentJson::kMaxDepth, '[');
    deep += std::string(ContentJson::kMaxDepth, ']');
    JsonDocument doc;
    std::string error;
    EXPECT_TRUE(ContentJson::ParseDocument(deep, doc, error)) << error;
    EXPECT_FALSE(ContentJson::ParseDocument("[" + deep + "]", doc, error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
    // Far deeper than any stack would take if the parser followed it down.
    EXPECT_FALSE(ContentJson::ParseDocument(std::string(1'000'000, '['), doc, error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

} // namespace
} // namespace patrol
