// Scene loads as game code asks for them: applied at the next frame's first
// step, looked up by name ignoring case, refused when not in the build list
// or when the file is broken, and asynchronous with progress.
#include "content_fixture.h"
#include "platform/core/scene.h"
#include "platform/scene/object_path.h"
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

namespace patrol::test {
namespace {

// Survives loads and counts delayed calls and a scene load it waits for.
class Keeper : public Behaviour {
public:
    int ticks = 0;
    bool loadSeen = false;
    void Awake() override
    {
        DontDestroyOnLoad(gameObject());
        // A single call, not a repeating one. It is still waiting when the test switches scenes,
        // which is what puts it at risk.
        Invoke(&Keeper::Tick, 0.5f);
    }
    void Tick() { ++ticks; }
    // The operation is taken by value so that the suspended coroutine shares its ownership; a
    // reference could dangle once the caller's pointer is gone.
    Routine WaitFor(std::shared_ptr<AsyncOperation> op)
    {
        co_await *op;
        // Read at the moment of waking, so it stays false if the coroutine resumes before the
        // switch.
        loadSeen = SceneManager::GetActiveScene().name == "Second";
    }
};

class SceneManagerTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // A scene's place in this list is its build index: First is 0, Second 1, Broken 2.
        Write("build.json", R"({"scenes": ["First", "Second", "Broken"]})");
        WriteScene(
            "First",
            R"({"name": "First", "objects": [{"name": "Menu", "components": [{"type": "TestProbe"}]}]})");
        WriteScene("Second", R"({"name": "Second", "objects": [{"name": "Level"}, {"name": "Hud"}]})");
        // The valid Level comes before the faulty object, so a load that stopped halfway would
        // leave a Level behind.
        WriteScene("Broken",
                   R"({"objects": [{"name": "Level"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
        SceneManager::LoadScene("First");
        // LoadScene only queues the load. Without this frame there would be no Menu to find on the
        // next line.
        engine->Frame();
        menu = FindByPath("Menu")->GetComponent<TestProbe>();
    }
    // A Ref and not a plain pointer, because the tests ask for it after its object may be
    // destroyed; it then reads as null.
    Ref<TestProbe> menu;
};

TEST_F(SceneManagerTest, ALoadReplacesTheSceneAtTheNextFrameAndKeepsPersistentObjects)
{
    ASSERT_NE(menu.get(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    // A plain pointer is enough here, since Keeper makes its object persistent in Awake and so
    // outlives the switch.
    Keeper* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();

    EXPECT_TRUE(SceneManager::LoadScene("sEcOnD"));
    EXPECT_TRUE(SceneManager::loadPending());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First"); // not before the next frame
    EXPECT_NE(menu.get(), nullptr);
    engine->Frame();

    EXPECT_FALSE(SceneManager::loadPending());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(menu.get(), nullptr);
    EXPECT_NE(FindByPath("Hud"), nullptr);
    EXPECT_EQ(FindByPath("Keeper"), keeper->gameObject());
    // Enough frames to pass the 0.5 s delay. A count of 1 shows that the call was neither lost nor
    // repeated.
    engine->RunFrames(30);
    EXPECT_EQ(keeper->ticks, 1); // its delayed call lived on

    EXPECT_TRUE(SceneManager::LoadScene(0));
    engine->Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    // Counts the build list, Broken included, not the scenes loaded so far.
    EXPECT_EQ(SceneManager::sceneCount(), 3);
}

TEST_F(SceneManagerTest, ScenesNotInTheBuildListAreLoggedAndTheSceneStays)
{
    EXPECT_FALSE(SceneManager::LoadScene("Foo"));
    // The list holds three scenes, so 3 is the first index past its end.
    EXPECT_FALSE(SceneManager::LoadScene(3));
    // A refused load still returns an operation, already done, so the caller gets no null to
    // handle.
    EXPECT_TRUE(SceneManager::LoadSceneAsync("Foo")->isDone());
    engine->Frame();
    EXPECT_TRUE(Logged("Scene 'Foo' couldn't be loaded because it has not been added to the build settings"));
    EXPECT_TRUE(
        Logged("Scene with build index 3 couldn't be loaded because the build settings hold 3 scenes"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(menu.get(), nullptr);
}

TEST_F(SceneManagerTest, ABrokenSceneFileIsLoggedAndLeavesTheSceneUntouched)
{
    // True means only that the scene is in the build list. The fault comes to light when the load
    // is applied in the next frame, and then only in the log.
    EXPECT_TRUE(SceneManager::LoadScene("Broken"));
    engine->Frame();
    EXPECT_TRUE(Logged(Content::ScenePath("Broken") + R"(: object "Bad": unknown component type "Nope")"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(menu.get(), nullptr);
    // Menu is the one root; the Level from the broken file was not added.
    EXPECT_EQ(engine->activeScene().roots().size(), 1u);
}

TEST_F(SceneManagerTest, AnAsyncLoadSwitchesTheFrameAfterItHasReadItsFile)
{
    auto op = SceneManager::LoadSceneAsync("Second");
    EXPECT_EQ(op->progress(), 0.0f);
    engine->Frame();
    EXPECT_EQ(op->progress(), 0.9f); // what the old scene sees for one frame
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    engine->Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(SceneManagerTest, AsyncLoadsReportProgressAndWaitForActivation)
{
    auto op = SceneManager::LoadSceneAsync("Second");
    EXPECT_EQ(op->progress(), 0.0f);
    // Set before the first frame. The file is still read, but progress then stops at 0.9 until the
    // flag is turned back on.
    op->allowSceneActivation = false;
    engine->Frame();
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    engine->RunFrames(5);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");

    Keeper* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    // The wait starts before activation is allowed, so the coroutine is already suspended when the
    // switch comes.
    keeper->StartCoroutine(keeper->WaitFor(op));
    op->allowSceneActivation = true;
    engine->Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(menu.get(), nullptr);
    EXPECT_TRUE(keeper->loadSeen); // woken in the frame of the switch
}

TEST_F(SceneManagerTest, AnAsyncLoadOfABrokenFileEndsWithoutASwitch)
{
    auto op = SceneManager::LoadSceneAsync("broken");
    engine->Frame();
    // Done does not mean loaded: after a failure progress stays at 0, and that or the active scene
    // tells the two apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_TRUE(Logged("unknown component type \"Nope\""));
}

} // namespace
} // namespace patrol::test
