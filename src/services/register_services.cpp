/*
 * Enters the two enums and six behaviours of the services in the type registry under fixed text
 * names. The names are written out by hand, so renaming a class in the code leaves its registered
 * name as it was.
 */
#include "services/register_services.h"

#include "platform/core/type_registry.h"
#include "services/ads_calling_script.h"
#include "services/analytics_probe.h"
#include "services/mob_ads_network.h"
#include "services/promo_icon_button.h"
#include "services/rewarded_video.h"
#include "services/server_icon_ad.h"

namespace patrol {

void RegisterServicesTypes(TypeRegistry& r)
{
    // Enums before the types whose fields use them.
    r.AddEnum<BannerStatus>("BannerStatus", {{"Show", BannerStatus::Show}, {"Hide", BannerStatus::Hide}});
    // The nested enum is registered with a dot in its name. A new ActiveScene value needs a pair
    // here, and a case in RewardedVideo's SuccessLine.
    r.AddEnum<RewardedVideo::ActiveScene>("RewardedVideo.ActiveScene",
                                          {{"MainMenu", RewardedVideo::ActiveScene::MainMenu},
                                           {"Selection", RewardedVideo::ActiveScene::Selection},
                                           {"Level", RewardedVideo::ActiveScene::Level},
                                           {"Gameplay", RewardedVideo::ActiveScene::Gameplay}});
    r.Add<MobAdsNetwork>("MobAdsNetwork");
    r.Add<AdsCallingScript>("AdsCallingScript");
    r.Add<RewardedVideo>("RewardedVideo");
    r.Add<ServerIconAD>("ServerIconAD");
    r.Add<PromoIconButton>("PromoIconButton");
    r.Add<AnalyticsProbe>("AnalyticsProbe");
}

} // namespace patrol
