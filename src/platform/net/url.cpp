/*
 * Splits http and https URLs into the parts a request needs and resolves redirect references
 * against them. Parse works left to right: scheme, authority, then target, with the fragment cut
 * before the authority is searched. Resolve hands references that carry their own scheme or host
 * back to Parse and otherwise replaces only the target of a copy. Both report through the same
 * error string, cleared on success.
 */
#include "platform/net/url.h"

#include <charconv>

namespace patrol {
namespace {

constexpr const char* kUnsupportedScheme = "Unsupported URL scheme";
constexpr const char* kInvalidUrl = "Invalid URL";

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsControl(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // controls.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// Length of the scheme in front of ':', or npos when `text` starts without one.
std::size_t SchemeLength(std::string_view text)
{
    if (text.empty() || !IsAlpha(text[0])) return std::string_view::npos;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':') return i;
        // A '/', '?' or '#' before the colon ends the scan, so "a/b:c" has no scheme, while
        // "host.name:80" reads as scheme "host.name".
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') break;
    }
    return std::string_view::npos;
}

std::string_view WithoutFragment(std::string_view text)
{
    return text.substr(0, text.find('#'));
}

bool HasControl(std::string_view text)
{
    for (char c : text)
        if (IsControl(c)) return true;
    return false;
}

// Leaving '@' out of the set is what refuses "user@host".
bool IsHostName(std::string_view host)
{
    if (host.empty()) return false;
    for (char c : host)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '.' && c != '_') return false;
    return true;
}

// Checks characters only, not whether the groups form a valid address.
bool IsIpv6(std::string_view host)
{
    if (host.empty()) return false;
    for (char c : host)
        if (!IsHexDigit(c) && c != ':' && c != '.') return false;
    return true;
}

// "" keeps the default; otherwise 1..65535 in decimal.
bool ParsePort(std::string_view text, int& port)
{
    if (text.empty()) return true;
    // Five digits reach at most 99999, which fits an int before the range check. Leading zeros
    // count, so "000080" is refused.
    if (text.size() > 5) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "80a"; `port` is written only after every
    // check passes.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) return false;
    port = value;
    return true;
}

} // namespace

std::optional<Url> Url::Parse(std::string_view text, std::string& error)
{
    // Set up front so that each early return below reports it unless a more specific error
    // replaces it.
    error = kInvalidUrl;
    if (HasControl(text)) return std::nullopt;
    const std::size_t schemeLength = SchemeLength(text);
    if (schemeLength == std::string_view::npos) return std::nullopt;

    Url url;
    for (char c : text.substr(0, schemeLength))
        url.scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (url.scheme != "http" && url.scheme != "https") {
        error = kUnsupportedScheme;
        return std::nullopt;
    }
    url.port = url.scheme == "https" ? 443 : 80;

    std::string_view rest = WithoutFragment(text.substr(schemeLength + 1));
    if (!rest.starts_with("//")) return std::nullopt;
    rest.remove_prefix(2);
    const std::size_t authorityEnd = rest.find_first_of("/?");
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view target = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);

    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':')) return std::nullopt;
        if (!after.empty()) port = after.substr(1);
        if (!IsIpv6(host)) return std::nullopt;
    } else {
        // Splits at the first colon, so an IPv6 address without brackets, such as "::1", leaves an
        // empty host and is refused.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!IsHostName(host)) return std::nullopt;
    }
    if (!ParsePort(port, url.port)) return std::nullopt;

    url.host = host;
    url.target = target.starts_with('/') ? std::string(target) : "/" + std::string(target);
    error.clear();
    return url;
}

std::optional<Url> Url::Resolve(std::string_view reference, std::string& error) const
{
    if (SchemeLength(reference) != std::string_view::npos) return Parse(reference, error);
    if (reference.starts_with("//")) return Parse(scheme + ":" + std::string(reference), error);

    error = kInvalidUrl;
    if (reference.empty() || HasControl(reference)) return std::nullopt;
    // A reference of only "#top" becomes empty here, and the current target is kept.
    const std::string_view relative = WithoutFragment(reference);
    Url url = *this;
    // The query is dropped first so that a '/' inside it is not taken for a directory. From
    // "/a/b?q=1", reference "c" gives "/a/c" and "?z" gives "/a/b?z".
    const std::string_view path = std::string_view(target).substr(0, target.find('?'));
    if (relative.starts_with('/'))
        url.target = relative;
    else if (relative.starts_with('?'))
        url.target = std::string(path) + std::string(relative);
    else if (!relative.empty())
        url.target = std::string(path.substr(0, path.rfind('/') + 1)) + std::string(relative);
    error.clear();
    return url;
}

} // namespace patrol
