/*
 * Forms the store address by appending bundle_id, unchanged, to the shared prefix.
 */
#include "services/icon_ad.h"

#include "platform/app/application.h"
#include "state/store_settings.h"

namespace patrol {

void IconAd::CallIcon() const
{
    Application::OpenURL(StoreSettings::appDetailsPrefix + bundle_id);
}

} // namespace patrol
