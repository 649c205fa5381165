// SDK events arrive on any thread; the ad layer acts on them only in the main
// loop, running or paused.
#include "platform/ads/rewarded_ad.h"
#include "platform/core/time.h"
#include "services/mob_ads_network.h"
#include "services/services_fixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace patrol {
namespace {

class AdsHandOver : public test::ServicesTest {};

TEST_F(AdsHandOver, EveryRewardFromEightThreadsRunsOnceOnTheMainThread)
{
    constexpr int kThreads = 8;
    constexpr int kPerThreadAndPhase = 6250; // 100,000 events over two phases
    MakeLayer();
    Initialise(true);
    const std::thread::id mainThread = std::this_thread::get_id();
    int onMain = 0;
    int elsewhere = 0;
    MobAdsNetwork::instance->successAction = [&] {
        if (std::this_thread::get_id() == mainThread)
            ++onMain;
        else
            ++elsewhere;
    };
    std::shared_ptr<RewardedAd> ad = MobAdsNetwork::rewardedAd;

    for (float timeScale : {1.0f, 0.0f}) {
        Time::SetTimeScale(timeScale);
        std::atomic<int> running{kThreads};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kPerThreadAndPhase; ++i)
                    ad->OnUserEarnedReward.Raise(Reward{"Reward", 1});
                --running;
            });
        while (running.load() > 0) engine->Frame();
        for (auto& t : threads) t.join();
        engine->Frame(); // events posted during the last drain
    }
    EXPECT_EQ(onMain, 2 * kThreads * kPerThreadAndPhase);
    EXPECT_EQ(elsewhere, 0);
}

} // namespace
} // namespace patrol
