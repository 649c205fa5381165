#pragma once
// The main menu and its consent panel in miniature: an engine with the
// simulated ad network, the analytics sink and an in-memory preferences
// store, plus a content folder of the test's own that holds every scene of
// the build, empty, so a screen can change scene by name or build position.
#include "platform/app/input_system.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/prefs/memory_prefs_backend.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "services/services_fixture.h"
#include "state/game_constants.h"
#include "support/saved_prefs.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace patrol::test {

class MenuScreensTest : public ServicesTest {
protected:
    // The build order of the game.
    static inline const std::vector<std::string> kScenes{
        "MainMenu", "CharacterSelection", "VehicleSelection", "LevelSelection", "ModeSelection", "GamePlay"};

    void SetUp() override
    {
        ServicesTest::SetUp();
        auto saved = std::make_unique<MemoryPrefsBackend>();
        backend = saved.get();
        store = std::make_unique<PrefsStore>(std::move(saved));
        Prefs::Install(store.get());
        AudioListener::SetPause(false);
        Time::SetTimeScale(1);
        std::filesystem::create_directories(contentDir.path() / "scenes");
        std::ofstream(contentDir.path() / "build.json") << nlohmann::json{{"scenes", kScenes}}.dump();
        for (const std::string& name : kScenes)
            std::ofstream(contentDir.path() / "scenes" / (name + ".json"))
                << nlohmann::json{{"name", name}, {"objects", nlohmann::json::array()}}.dump();
        Content::SetRoot(contentDir.path().string());
    }

    void TearDown() override
    {
        EXPECT_FALSE(Logged("Exception in ")) << ::testing::PrintToString(Log::Peek());
        ServicesTest::TearDown();
        Prefs::Install(nullptr);
        store.reset();
        Content::SetRoot("content");
    }

    // Makes `name` the active scene, as a load by name would; the test then
    // builds its objects in code.
    void EnterScene(const std::string& name)
    {
        const auto at = std::find(kScenes.begin(), kScenes.end(), name);
        engine->ReplaceActiveScene(name, static_cast<int>(at - kScenes.begin()));
    }

    // The key goes down in one frame and up in the next.
    void Tap(KeyCode key)
    {
        InputSystem& input = InputSystem::Of(*engine);
        input.SetKey(key, true);
        engine->Frame();
        input.SetKey(key, false);
        engine->Frame();
    }

    // What a restart of the game would read back: only what was saved.
    std::unique_ptr<PrefsStore> ReadBackSaved() const { return test::ReadBackSaved(*backend); }

    static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }

    TempDir contentDir;
    MemoryPrefsBackend* backend = nullptr;
    std::unique_ptr<PrefsStore> store;
};

} // namespace patrol::test
