#pragma once
// The store addresses of this build: the prefix of an app's details page
// (followed directly by a package identifier), this app's package identifier
// and the page of the maker's other apps. Built-in values until Apply reads
// the game's settings ("storeLinkPrefix", "packageName", "moreAppsLink").
#include <string>

namespace patrol {

class StoreSettings {
public:
    static inline std::string appDetailsPrefix = "https://store.example.com/app/";
    static inline std::string packageName = "com.example.mountedpatrol";
    static inline std::string moreAppsPage = "https://store.example.com/developer/example-games";

    // Reads the settings and sets GameConstants' links from them; call once
    // settings.json is loaded, before game code runs.
    static void Apply();
};

} // namespace patrol
