#include "platform/net/url.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

struct Parsed {
    std::string scheme;
    std::string host;
    int port;
    std::string target;
};

void ExpectUrl(const std::optional<Url>& url, const Parsed& expected, const std::string& context)
{
    ASSERT_TRUE(url) << context;
    EXPECT_EQ(url->scheme, expected.scheme) << context;
    EXPECT_EQ(url->host, expected.host) << context;
    EXPECT_EQ(url->port, expected.port) << context;
    EXPECT_EQ(url->target, expected.target) << context;
}

TEST(NetUrl, ParsesHttpAndHttpsUrls)
{
    struct Case {
        std::string text;
        Parsed expected;
    };
    const Case cases[] = {
        {"http://example.com", {"http", "example.com", 80, "/"}},
        {"HTTPS://Example.com/a/b?x=1#top", {"https", "Example.com", 443, "/a/b?x=1"}},
        {"http://127.0.0.1:8080/feed.json", {"http", "127.0.0.1", 8080, "/feed.json"}},
        {"http://host:/x", {"http", "host", 80, "/x"}},
        {"http://host?q=1", {"http", "host", 80, "/?q=1"}},
        {"https://[::1]:8443/icon.png", {"https", "::1", 8443, "/icon.png"}},
        {"http://[fe80::1]/", {"http", "fe80::1", 80, "/"}},
    };
    for (const Case& c : cases) {
        std::string error;
        ExpectUrl(Url::Parse(c.text, error), c.expected, c.text);
        EXPECT_EQ(error, "") << c.text;
    }
}

TEST(NetUrl, RefusesOtherSchemesAndMalformedUrls)
{
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"ftp://example.com/file", "Unsupported URL scheme"},
        {"file:///etc/passwd", "Unsupported URL scheme"},
        {"javascript:alert(1)", "Unsupported URL scheme"},
        {"httpx://example.com", "Unsupported URL scheme"},
        {"example.com/feed", "Invalid URL"},
        {"", "Invalid URL"},
        {"http:example.com", "Invalid URL"},
        {"http://", "Invalid URL"},
        {"http://user:secret@example.com/", "Invalid URL"},
        {"http://exa mple.com/", "Invalid URL"},
        {"http://example.com:0/", "Invalid URL"},
        {"http://example.com:65536/", "Invalid URL"},
        {"http://example.com:80x/", "Invalid URL"},
        {"http://[::1/", "Invalid URL"},
        {"http://[::1]x/", "Invalid URL"},
        {"http://example.com/a\r\nHost: evil", "Invalid URL"},
        {std::string("http://example.com/\0x", 21), "Invalid URL"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Url::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(NetUrl, ResolvesRedirectTargetsAgainstTheCurrentUrl)
{
    struct Case {
        std::string reference;
        Parsed expected;
    };
    const Case cases[] = {
        {"https://other.org/x", {"https", "other.org", 443, "/x"}},
        {"//cdn.example.com/icon.png", {"http", "cdn.example.com", 80, "/icon.png"}},
        {"/root?y=2#frag", {"http", "example.com", 8080, "/root?y=2"}},
        {"?page=2", {"http", "example.com", 8080, "/dir/feed.json?page=2"}},
        {"other.json", {"http", "example.com", 8080, "/dir/other.json"}},
        {"#frag", {"http", "example.com", 8080, "/dir/feed.json?x=1"}},
    };
    std::string error;
    const std::optional<Url> base = Url::Parse("http://example.com:8080/dir/feed.json?x=1", error);
    ASSERT_TRUE(base);
    for (const Case& c : cases) {
        ExpectUrl(base->Resolve(c.reference, error), c.expected, c.reference);
        EXPECT_EQ(error, "") << c.reference;
    }

    const std::pair<std::string, const char*> refused[] = {
        {"ftp://example.com/x", "Unsupported URL scheme"},
        {"", "Invalid URL"},
        {"/a\nb", "Invalid URL"},
        {"//user@host/", "Invalid URL"},
    };
    for (const auto& [reference, message] : refused) {
        EXPECT_FALSE(base->Resolve(reference, error)) << reference;
        EXPECT_EQ(error, message) << reference;
    }
}

} // namespace
} // namespace patrol
