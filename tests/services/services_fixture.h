#pragma once
// An engine with the simulated ad network and the analytics sink installed,
// the device online, no saved preferences and no ad state left from an
// earlier test.
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/app/application.h"
#include "platform/core/type_registry.h"
#include "platform/prefs/prefs.h"
#include "services/kelto_ad_handler.h"
#include "services/mob_ads_network.h"
#include "services/rewarded_video.h"
#include "support/engine_fixture.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace patrol::test {

class ServicesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        network = &AdNetworkSimulator::Install(*engine);
        sink = &AnalyticsSink::Install(*engine);
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Application::DrainOpenedLinks();
        Prefs::DeleteAll();
        RewardedVideo::FirstTimeFlag = false;
        RewardedVideo::RewardedInterstitialFinal.clear();
        RewardedVideo::adUnitId.clear();
        RewardedVideo::rewardedAd.reset();
    }

    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60))); }

    // Runs frames until `done` holds, for work that finishes on another
    // thread; gives up after a few seconds of wall-clock time.
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine->Frame();
            std::this_thread::yield();
        }
        return true;
    }

    // What reached the network since the last look.
    std::vector<nlohmann::json> Records()
    {
        return network->DrainRecords().get<std::vector<nlohmann::json>>();
    }

    // The records of one kind ("load", "show", ... or an event name), in order.
    static std::vector<nlohmann::json> Only(const std::vector<nlohmann::json>& records,
                                            const std::string& what)
    {
        std::vector<nlohmann::json> out;
        for (const auto& r : records)
            if (r.value("call", "") == what || r.value("event", "") == what) out.push_back(r);
        return out;
    }

    static void SetOption(AdNetworkSimulator& n, const std::string& key, const nlohmann::json& value)
    {
        std::string error;
        ASSERT_TRUE(n.SetOption(key, value, error)) << error;
    }

    // A layer with three interstitial units, as the Services prefab has it.
    MobAdsNetwork* MakeLayer(std::vector<std::string> units = {"test-interstitial-1", "test-interstitial-2",
                                                               "test-interstitial-3"})
    {
        GameObject* g = GameObject::Create("Ads");
        auto* layer = g->AddComponent<MobAdsNetwork>();
        layer->InterstitialIds = std::move(units);
        return layer;
    }

    // Starts the layer as an accepted or declined consent does, and runs
    // until the SDK has finished starting (its first loads are then pending).
    void Initialise(bool consent)
    {
        KeltoAdHandler::initializeSDK(consent);
        engine->Frame();
        ASSERT_TRUE(MobAdsNetwork::instance->initialized);
    }

    // Load answers arrive 0.5 s of real time after the load.
    void LetLoadsFinish() { Seconds(0.5); }

    AdNetworkSimulator* network = nullptr;
    AnalyticsSink* sink = nullptr;
};

} // namespace patrol::test
