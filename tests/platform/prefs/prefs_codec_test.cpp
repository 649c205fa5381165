/*
 * Covers the text format of saved preferences in both directions, and what a store does with bytes
 * that fail to decode. Sound content goes through Encode and Decode and has to come back equal.
 * Damaged content is made by altering encoded text, by hand, or by wrapping bad entries in a
 * header with a correct checksum, so that a check other than the checksum has to reject them.
 * Those cases load through a store on a memory backend, which must end up empty, keep the bytes
 * and log one line.
 */
#include "platform/core/log.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_codec.h"
#include "platform/prefs/prefs_store.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace patrol {
namespace {

// A file in the saved layout around `entriesText`, with its correct checksum.
std::string FileAround(std::string_view entriesText, int format = 1)
{
    // Doubled braces print as single ones. The checksum covers the entries text alone, as eight
    // lower-case hex digits, so another format number leaves it correct.
    return fmt::format(R"({{"format":{},"checksum":"{:08x}","entries":{}}})", format,
                       PrefsCodec::Checksum(entriesText), entriesText);
}

TEST(PrefsCodec, EveryValueRoundTripsExactly)
{
    // Values that a text form easily loses: 0.1f and 1/3 need enough digits to find the same float
    // again, the sign of -0.0 has to survive, and JSON has no number for infinity.
    const std::vector<float> floats = {847.6f,
                                       0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    PrefEntries entries;
    for (std::size_t i = 0; i < floats.size(); ++i) entries.emplace(fmt::format("float{}", i), floats[i]);
    entries.emplace("intMin", std::numeric_limits<int>::min());
    entries.emplace("intMax", std::numeric_limits<int>::max());
    entries.emplace("zero", 0);
    entries.emplace("empty", std::string());
    entries.emplace("quotes", std::string(R"(say "hi" \ back\slash)"));
    entries.emplace("controls", std::string("line\nbreak\ttab\x01\x1f"));
    // The length is given because the text would otherwise end at the NUL and store just "a".
    entries.emplace("nul", std::string("a\0b", 3));
    entries.emplace("unicode", std::string("Pferd \xc3\xbc \xe2\x9c\x93 \xf0\x9f\x90\x8e"));
    entries.emplace("", std::string("empty key"));
    entries.emplace("k\xc3\xa9y \"quoted\"", 5);

    const auto decoded = PrefsCodec::Decode(PrefsCodec::Encode(entries));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, entries);
    // The map comparison above uses ==, which takes -0.0 for 0.0, so the bits are checked as well.
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float back = std::get<float>(decoded->at(fmt::format("float{}", i)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
}

TEST(PrefsCodec, NanReadsBackAsNanOfTheSameSign)
{
    // NaN is not equal to itself, so comparing whole maps would fail here. Kind and sign are
    // checked, the payload bits are not.
    const PrefEntries entries = {{"up", std::numeric_limits<float>::quiet_NaN()},
                                 {"down", -std::numeric_limits<float>::quiet_NaN()}};
    const auto decoded = PrefsCodec::Decode(PrefsCodec::Encode(entries));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::isnan(std::get<float>(decoded->at("up"))));
    EXPECT_FALSE(std::signbit(std::get<float>(decoded->at("up"))));
    EXPECT_TRUE(std::isnan(std::get<float>(decoded->at("down"))));
    EXPECT_TRUE(std::signbit(std::get<float>(decoded->at("down"))));
}

TEST(PrefsCodec, BytesThatAreNotUtf8AreSavedAsReplacementCharacters)
{
    // Each stray byte gets a U+FFFD of its own, ef bf bd in UTF-8, so \xff\xfe turns into two. The
    // key \xc3 is a lead byte with nothing after it; keys are treated the same way as values.
    const PrefEntries entries = {{"name", std::string("\xff\xfeok")}, {"\xc3", 1}};
    const auto decoded = PrefsCodec::Decode(PrefsCodec::Encode(entries));
    ASSERT_TRUE(decoded);
    const PrefEntries expected = {{"name", std::string("\xef\xbf\xbd\xef\xbf\xbdok")}, {"\xef\xbf\xbd", 1}};
    EXPECT_EQ(*decoded, expected);
}

TEST(PrefsCodec, WellFormedHandWrittenFileDecodes)
{
    // The control for the damaged cases below: the same builder, valid content.
    const auto decoded = PrefsCodec::Decode(
        FileAround(R"({"currency":{"float":"847.6"},"unlockedLevels":{"int":3},"s":{"string":"x"}})"));
    ASSERT_TRUE(decoded);
    const PrefEntries expected = {{"currency", 847.6f}, {"s", std::string("x")}, {"unlockedLevels", 3}};
    EXPECT_EQ(*decoded, expected);
}

struct DamagedCase {
    const char* what;
    std::string bytes;
    const char* how; // as the log line says it was found
};

// A string entry whose value is nested arrays; depth 2 gives {"a":{"string":[[]]}}. The brackets
// balance, so it has to be refused for its type, and a great depth must not exhaust the stack on
// the way.
std::string DeeplyNested(int depth)
{
    return R"({"a":{"string":)" + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

constexpr const char* kNotPrefs = "the file does not start as a preferences file";
constexpr const char* kBadEntry = "an entry has an unknown type or a value out of range";
constexpr const char* kNoParse = "the entries do not parse";

std::vector<DamagedCase> DamagedCases()
{
    std::string wrongChecksum = PrefsCodec::Encode({{"a", 1}});
    // The word checksum has 8 letters and ":" adds 3, so 11 past its start is the first digit.
    // Flipping its lowest bit turns a 4 into a 5, for instance.
    wrongChecksum[wrongChecksum.find("checksum") + 11] ^= 0x01;
    // The first 12 bytes are exactly {"format":1, and so end within the header; taking 4 from the
    // end removes the closing braces. The int range cases below sit one past the limits of a
    // 32-bit int, and 1e39 is above the largest float, about 3.4e38.
    const std::string whole = PrefsCodec::Encode({{"a", 1}});
    return {
        {"empty", "", "the file is empty"},
        {"not json", "not json at all", kNotPrefs},
        {"plain json object", R"({"a":1})", kNotPrefs},
        {"cut inside the header", whole.substr(0, 12), "the file is cut short"},
        {"cut inside the entries", whole.substr(0, whole.size() - 4), "the file is cut short"},
        {"wrong checksum", wrongChecksum, "checksum mismatch"},
        {"other format", FileAround(R"({"a":{"int":1}})", 2), kNotPrefs},
        {"header with spaces", R"({ "format":1,"checksum":"00000000","entries":{}})", kNotPrefs},
        {"checksum too short", R"({"format":1,"checksum":"0000","entries":{"a":{"int":1}}})",
         "the file's header is malformed"},
        {"entries not an object", FileAround("[]"), kNoParse},
        {"entries cut short", FileAround(R"({"a":{"int":1})"), kNoParse},
        {"int as text", FileAround(R"({"a":{"int":"1"}})"), kBadEntry},
        {"int with a fraction", FileAround(R"({"a":{"int":1.5}})"), kBadEntry},
        {"int above range", FileAround(R"({"a":{"int":2147483648}})"), kBadEntry},
        {"int below range", FileAround(R"({"a":{"int":-2147483649}})"), kBadEntry},
        {"float as a number", FileAround(R"({"a":{"float":1.5}})"), kBadEntry},
        {"float with trailing text", FileAround(R"({"a":{"float":"1.5x"}})"), kBadEntry},
        {"float empty", FileAround(R"({"a":{"float":""}})"), kBadEntry},
        {"float out of range", FileAround(R"({"a":{"float":"1e39"}})"), kBadEntry},
        {"string as a number", FileAround(R"({"a":{"string":5}})"), kBadEntry},
        {"unknown type", FileAround(R"({"a":{"bool":true}})"), kBadEntry},
        {"two types", FileAround(R"({"a":{"int":1,"string":"x"}})"), kBadEntry},
        {"no type", FileAround(R"({"a":{}})"), kBadEntry},
        {"bare value", FileAround(R"({"a":1})"), kBadEntry},
        {"deep nesting", FileAround(DeeplyNested(100000)), kBadEntry},
    };
}

TEST(PrefsLoad, DamagedBytesReadAsNoKeysAreKeptAsideAndLoggedWithHowTheyWereFound)
{
    for (const auto& c : DamagedCases()) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        auto backend = std::make_unique<MemoryPrefsBackend>(c.bytes);
        // Taken before the move: the store then owns the backend, but the object stays where it
        // is, so the reference holds as long as the store lives.
        const MemoryPrefsBackend& kept = *backend;
        PrefsStore store(std::move(backend));

        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(kept.damaged(), c.bytes);
        EXPECT_FALSE(kept.saved());
        EXPECT_EQ(Log::Drain(),
                  std::vector<std::string>{"Preferences file memory is damaged (" + std::string(c.how) +
                                           "); starting with no saved values, damaged copy "
                                           "kept as memory.damaged"});
    }
}

TEST(PrefsLoad, EverySingleBitFlipIsDetected)
{
    const std::string saved =
        PrefsCodec::Encode({{"unlockedLevels", 12}, {"currency", 847.6f}, {"name", std::string("Rider")}});
    for (std::size_t offset = 0; offset < saved.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = saved;
            // Changes one bit at a time, in header and checksum as well as entries. Bit 5 switches
            // the case of a letter, so a checksum digit a becoming A must be refused although it
            // stands for the same value.
            flipped[offset] = static_cast<char>(flipped[offset] ^ (1 << bit));
            EXPECT_FALSE(PrefsCodec::Decode(flipped)) << "offset " << offset << " bit " << bit;
        }
    }
}

} // namespace
} // namespace patrol
