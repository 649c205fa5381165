#pragma once
// Reads the cross-promotion feed: a JSON array of flat records, one per
// promoted app, with the keys "id", "bundle_id", "image_url", "active",
// "image_link" and "hit_link" (a missing key leaves the record's default,
// other keys are ignored). The body comes from a server, so it is parsed as a
// whole, without exceptions and with a nesting limit; a body that is not such
// an array, or a record whose known key has the wrong type, rejects the whole
// response: no record of it is kept.
#include "services/icon_ad.h"

#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class IconFeedParser {
public:
    struct Result {
        bool ok = false;
        std::vector<IconAd> records;          // in feed order; empty unless ok
        std::vector<std::string> recordTexts; // each record as read, for the log
        std::string error;                    // why it was rejected
    };

    static Result Parse(std::string_view body);

    // Letters, digits, '.' and '_', and not empty: the only text a record may
    // put into a store link.
    static bool IsPackageIdentifier(std::string_view text);
};

} // namespace patrol
