// The Services prefab as the scenes use it: the persistent ad layer with its
// units and the cross-promotion panel with its slots.
#include "platform/scene/content.h"
#include "platform/scene/prefab.h"
#include "platform/scene/settings.h"
#include "platform/ui/button.h"
#include "services/promo_icon_button.h"
#include "services/server_icon_ad.h"
#include "services/services_fixture.h"

#include <gtest/gtest.h>

namespace patrol {
namespace {

class ServicesPrefab : public test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Content::SetRoot(PATROL_SOURCE_DIR "/content");
        // No feed address: the panel's requests are refused without touching
        // the network.
        feedUrl = Settings::Get().GetString("feedUrl");
        Settings::Get().Set("feedUrl", "");
    }
    void TearDown() override
    {
        ServicesTest::TearDown();
        Content::SetRoot("content");
        Settings::Get().Set("feedUrl", feedUrl);
    }

    std::string feedUrl;
};

TEST_F(ServicesPrefab, HoldsTheAdLayerAndTheCrossPromotionPanel)
{
    GameObject* services = Instantiate(Prefab{"Services"}, Vec3{}, Quaternion::identity());
    ASSERT_NE(services, nullptr);
    MobAdsNetwork* layer = MobAdsNetwork::instance.get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->BannerID, "test-banner");
    EXPECT_EQ(layer->RewardedVideoId, "test-rewarded");
    EXPECT_EQ(layer->InterstitialIds, (std::vector<std::string>{"test-interstitial-1", "test-interstitial-2",
                                                                "test-interstitial-3"}));
    EXPECT_EQ(services->scene(), &engine->persistentScene());

    ServerIconAD* panel = ServerIconAD::serverAdInstance.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->iconsPlacements.size(), 4u);
    for (const auto& slot : panel->iconsPlacements) {
        EXPECT_FALSE(slot->activeSelf());
        EXPECT_NE(slot->GetComponent<PromoIconButton>(), nullptr);
    }
    EXPECT_FALSE(panel->AdsPanel->activeSelf());
    engine->Frame();
    // No record yet: the more-games button leaves the panel off.
    EXPECT_TRUE(panel->moreGamesButton->GetComponent<Button>()->Click());
    EXPECT_FALSE(panel->AdsPanel->activeSelf());
    EXPECT_TRUE(panel->moreGamesButton->activeSelf());

    // A second copy, as a scene loaded again brings: both services stay single.
    Instantiate(Prefab{"Services"}, Vec3{}, Quaternion::identity());
    EXPECT_EQ(MobAdsNetwork::instance.get(), layer);
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), panel);
    EXPECT_EQ(FindObjectsOfType<MobAdsNetwork>().size(), 1u);
}

} // namespace
} // namespace patrol
