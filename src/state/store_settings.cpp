/*
 * Replaces the built-in store addresses with the game's settings and hands them to GameConstants.
 */
#include "state/store_settings.h"

#include "platform/scene/settings.h"
#include "state/game_constants.h"

namespace patrol {

void StoreSettings::Apply()
{
    const Settings& s = Settings::Get();
    appDetailsPrefix = s.GetString("storeLinkPrefix", appDetailsPrefix);
    packageName = s.GetString("packageName", packageName);
    moreAppsPage = s.GetString("moreAppsLink", moreAppsPage);
    GameConstants::packageName = packageName;
    // Joined after both parts are read; no separator is added, so the prefix must bring its own
    // final slash.
    GameConstants::rateUsLink = appDetailsPrefix + GameConstants::packageName;
    GameConstants::moreAppsLink = moreAppsPage;
}

} // namespace patrol
