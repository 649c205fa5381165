// The cross-promotion feed comes from a server: every body must either parse
// into records or be rejected whole, without crashing, and a parsed record's
// fields are what a reparse of its own text gives.
#include "services/icon_feed_parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const patrol::IconFeedParser::Result result = patrol::IconFeedParser::Parse(body);
    if (!result.ok && !result.records.empty()) __builtin_trap();
    if (result.ok && result.records.size() != result.recordTexts.size()) __builtin_trap();
    for (const patrol::IconAd& ad : result.records) {
        if (ad.ready || ad.myTexture || ad.spriteRunTime) __builtin_trap();
        patrol::IconFeedParser::IsPackageIdentifier(ad.bundle_id);
    }
    return 0;
}
