/*
 * Checks that CommandLine::Parse cuts a driver line into words, keeping quoted strings and
 * bracketed values whole, and that input left open or wrongly escaped gives no command but an
 * error text.
 */
#include "platform/driver/command_line.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

TEST(DriverCommandLine, SplitsWordsStringsAndBrackets)
{
    std::string error;
    auto cmd =
        CommandLine::Parse(R"(set  A/B#T.f [1, 2, 3] "two words\tand \"quotes\"" {"a": [1, 2]})", error);
    ASSERT_TRUE(cmd) << error;
    ASSERT_EQ(cmd->size(), 5u);
    EXPECT_EQ((*cmd)[1], "A/B#T.f");
    EXPECT_EQ((*cmd)[2], "[1, 2, 3]");
    EXPECT_EQ((*cmd)[3], "two words\tand \"quotes\"");
    // raw() keeps the quotes and escapes as typed, where indexing gives the decoded text.
    EXPECT_EQ(cmd->raw(3), R"("two words\tand \"quotes\"")");
    EXPECT_EQ((*cmd)[4], R"({"a": [1, 2]})");
    EXPECT_EQ(cmd->RestFrom(2), R"([1, 2, 3] "two words\tand \"quotes\"" {"a": [1, 2]})");
}

TEST(DriverCommandLine, RefusesUnterminatedInput)
{
    for (const char* bad : {R"(text "open)", "set X [1, 2", R"(set X "bad \q")", R"(pref "\u12")"}) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace patrol
