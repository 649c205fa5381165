#pragma once
// An absolute http or https URL taken apart for a request, and redirect
// targets resolved against it. URLs come from feeds and servers, so anything
// else is refused here, before a connection exists: other schemes, user
// names in the authority, odd host characters, control characters (which
// could otherwise split the request line or a header).
#include <optional>
#include <string>
#include <string_view>

namespace patrol {

struct Url {
    std::string scheme; // "http" or "https", lower case
    std::string host;   // a name or an address; an IPv6 address without its brackets
    int port = 0;       // as written, or the scheme's default
    std::string target; // path and query for the request line; starts with '/', no fragment

    // On failure `error` is "Unsupported URL scheme" or "Invalid URL".
    static std::optional<Url> Parse(std::string_view text, std::string& error);
    // `reference` as a Location header gives it: absolute, scheme-relative
    // ("//host/x"), absolute path ("/x"), query ("?q") or relative path ("x").
    std::optional<Url> Resolve(std::string_view reference, std::string& error) const;
};

} // namespace patrol
