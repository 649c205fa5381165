#pragma once
// The front-end screens as content lays them out: each test loads the real
// scene file by name, with prefs in memory, the simulated ad network and the
// analytics sink installed, and the run-wide state as a fresh run has it.
#include "platform/ads/ad_network_simulator.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/net/network_system.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/content.h"
#include "platform/scene/object_path.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/mob_ads_network.h"
#include "services/rewarded_video.h"
#include "state/game_constants.h"
#include "support/engine_fixture.h"
#include "support/saved_prefs.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace patrol::test {

class ScreensTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        backend = new MemoryPrefsBackend();
        store = std::make_unique<PrefsStore>(std::unique_ptr<MemoryPrefsBackend>(backend));
        Prefs::Install(store.get());
        network = &AdNetworkSimulator::Install(*engine);
        AnalyticsSink::Install(*engine);
        // The cross-promotion feed of the Services prefab gets an answer of
        // its own, not the internet.
        NetworkSystem::Of(*engine).client().AddCannedAnswer("example.com", 404, "");
        Content::SetRoot((std::filesystem::path(PATROL_SOURCE_DIR) / "content").string());
        AudioListener::SetPause(false);
        Time::SetTimeScale(1);
        GameConstants::activeLevel = 1;
        GameConstants::activeCharacter = 1;
        GameConstants::ActiveCar1 = GameConstants::ActiveCar2 = GameConstants::ActiveCar3 = false;
        RewardedVideo::FirstTimeFlag = false;
        RewardedVideo::rewardedAd.reset();
    }

    void TearDown() override
    {
        // The scenes are wired as content wires them: no callback may have failed.
        EXPECT_FALSE(Logged("Exception in ")) << ::testing::PrintToString(Log::Peek());
        EngineTest::TearDown();
        Prefs::Install(nullptr);
        store.reset();
        Content::SetRoot("content");
    }

    // Loads a scene of the build list as game code does and runs its first frame.
    void Load(const std::string& scene)
    {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        engine->Frame();
        ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
    }

    GameObject* At(const std::string& path)
    {
        GameObject* g = FindByPath(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    template <class T> T* At(const std::string& path)
    {
        GameObject* g = At(path);
        return g == nullptr ? nullptr : g->GetComponent<T>();
    }
    bool Active(const std::string& path) { return At(path)->activeInHierarchy(); }
    std::string TextOf(const std::string& path) { return At<Text>(path)->text; }
    void Click(const std::string& path) { ASSERT_TRUE(At<Button>(path)->Click()) << path; }

    // What a restart of the game would read back: only what was saved.
    std::unique_ptr<PrefsStore> ReadBackSaved() const { return test::ReadBackSaved(*backend); }

    // Design event identifiers sent since the last look.
    std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        for (const auto& r : AnalyticsSink::Current().DrainRecords())
            if (r.value("kind", "") == "design") out.push_back(r.value("id", ""));
        return out;
    }

    void SetOption(const std::string& key, const nlohmann::json& value)
    {
        std::string error;
        ASSERT_TRUE(network->SetOption(key, value, error)) << error;
    }

    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60))); }

    MemoryPrefsBackend* backend = nullptr; // owned by the store
    std::unique_ptr<PrefsStore> store;
    AdNetworkSimulator* network = nullptr;
};

} // namespace patrol::test
