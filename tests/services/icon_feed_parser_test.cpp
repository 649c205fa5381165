/*
 * Feeds JSON text to IconFeedParser and checks that a response is taken whole or refused whole. A
 * good array gives one record per object, with defaults for missing keys; a fault anywhere gives
 * an error and no records. A separate check covers which strings pass as package identifiers.
 */
#include "services/icon_feed_parser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace patrol {
namespace {

TEST(ServicesFeedParser, ReadsTheSixKeysInFeedOrder)
{
    const auto result = IconFeedParser::Parse(
        R"([ {"id":3,"bundle_id":"com.a","image_url":"u","active":true,"image_link":"http://i/a.png","hit_link":"h"},
{"bundle_id":"com.b","extra":{"nested":[1,2]},"note":"a } in a string"}]
)");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.records.size(), 2u);
    const IconAd& a = result.records[0];
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(a.bundle_id, "com.a");
    EXPECT_EQ(a.image_url, "u");
    EXPECT_TRUE(a.active);
    EXPECT_EQ(a.image_link, "http://i/a.png");
    EXPECT_EQ(a.hit_link, "h");
    const IconAd& b = result.records[1];
    EXPECT_EQ(b.id, 0) << "missing keys keep their defaults";
    EXPECT_FALSE(b.active);
    EXPECT_TRUE(b.image_link.empty());
    // ready is not read from the feed, so it is still false after parsing.
    EXPECT_FALSE(b.ready);
    EXPECT_EQ(result.recordTexts.size(), 2u);
}

TEST(ServicesFeedParser, RejectsTheWholeResponse)
{
    // The bodies cover empty and non-JSON text, an object instead of an array, a cut-off array, a
    // non-object element, wrong types, a fraction, an id too large for 32 bits, a null and deep
    // nesting.
    const char* bodies[] = {
        "",
        "not json",
        R"({"bundle_id":"com.a"})",
        R"([{"bundle_id":"com.a"},)",
        R"([{"bundle_id":"com.a"}, 7])",
        R"([{"bundle_id":"com.a"}, {"active":"yes"}])",
        R"([{"id":1.5}])",
        R"([{"id":99999999999}])",
        R"([{"bundle_id":null}])",
        R"([{"x":[[[[[[[[[[[[1]]]]]]]]]]]]}])",
    };
    for (const char* body : bodies) {
        const auto result = IconFeedParser::Parse(body);
        EXPECT_FALSE(result.ok) << body;
        EXPECT_TRUE(result.records.empty()) << "earlier records are not kept: " << body;
        EXPECT_FALSE(result.error.empty()) << body;
    }
}

TEST(ServicesFeedParser, EmptyArrayHasNoRecords)
{
    // An empty array is a valid answer with nothing in it, unlike the empty body above, which is
    // an error.
    const auto result = IconFeedParser::Parse("[]");
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.records.empty());
}

TEST(ServicesFeedParser, PackageIdentifiers)
{
    for (const char* good : {"com.example.game", "Com_Example.Game2", "a"})
        EXPECT_TRUE(IconFeedParser::IsPackageIdentifier(good)) << good;
    // One character outside the accepted set spoils the whole string, even a newline at the very
    // end or a non-ASCII letter.
    for (const char* bad :
         {"", "com.example game", "com.x;rm", "com.x&id=y", "com/x", "https://x", "com.x\n", "com.é"})
        EXPECT_FALSE(IconFeedParser::IsPackageIdentifier(bad)) << bad;
}

} // namespace
} // namespace patrol
