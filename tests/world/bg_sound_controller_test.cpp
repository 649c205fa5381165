// The background music across scene loads: the first object lives for the
// run and keeps playing; copies that later loads bring remove themselves.
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/prefs/temp_dir.h"
#include "platform/scene/content.h"
#include "support/engine_fixture.h"
#include "world/bg_sound_controller.h"

#include <filesystem>
#include <fstream>

namespace patrol::test {
namespace {

// Gives each test a small content folder of its own with two scenes, one with music and one
// without, and points Content at it.
class BgSoundTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::filesystem::create_directories(dir.path() / "scenes");
        auto write = [&](const std::string& file, const std::string& text) {
            std::ofstream(dir.path() / file) << text;
        };
        write("build.json", R"({"scenes":["Menu","Level"]})");
        // The copy comes after another object so that a finder by tag would
        // meet it first if it stayed.
        write("scenes/Menu.json", R"({"name":"Menu","objects":[
            {"name":"Camera"},
            {"name":"Music","tag":"Music","components":[
                {"type":"BgSoundController"},
                {"type":"AudioSource","fields":{"clip":"background_music","loop":true,"playOnAwake":true}}]}]})");
        // Level has no music object, so music found while it is active must have been carried over
        // from Menu.
        write("scenes/Level.json", R"({"name":"Level","objects":[{"name":"Ground"}]})");
        Content::SetRoot(dir.path().string());
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        // The content root is global; without this, later tests would go on reading from this
        // fixture's folder.
        Content::SetRoot("content");
    }

    // The active scene is checked after a frame has run. A failed ASSERT returns from this helper
    // alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test too.
    void Load(const char* scene)
    {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        engine->Frame();
        ASSERT_EQ(SceneManager::GetActiveScene().name, scene);
    }

    TempDir dir;
};

TEST_F(BgSoundTest, TheFirstMusicPlaysOnThroughEveryLoadAndCopiesRemoveThemselves)
{
    ASSERT_NO_FATAL_FAILURE(Load("Menu"));
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    // Both raw pointers are used after further loads, which works because this first object
    // survives them.
    AudioSource* music = first->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());

    // Level tests survival in a scene without music, the first Menu a load that brings a copy, and
    // the second Menu a reload of the scene already active.
    for (const char* scene : {"Level", "Menu", "Menu"}) {
        SCOPED_TRACE(scene);
        ASSERT_NO_FATAL_FAILURE(Load(scene));
        EXPECT_EQ(BgSoundController::Instance(), first);
        // Load ran a single frame, so the copy has to be gone by the end of the frame that brought
        // it.
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Music").size(), 1u);
        EXPECT_EQ(GameObject::FindWithTag("Music"), first->gameObject());
        EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 1u);
        EXPECT_TRUE(music->isPlaying());
        // A stop followed by a new start would still pass isPlaying; the count exposes it.
        EXPECT_EQ(music->playCount(), 1) << "never restarted";
    }
}

} // namespace
} // namespace patrol::test
