// The frame order and the lifecycle of objects and behaviours.
#include "platform/core/time.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace patrol::test {
namespace {

// Steps a test engine frame by frame and checks which lifecycle hooks run, and in what order.
// Recorder and Service write their hooks as text into one shared list, and the tests compare that
// list with the exact sequence they expect. Hooks can run inside the very call that causes them,
// such as AddComponent, SetActive or Destroy, so some checks need no frame at all. The list and
// the Service pointer outlive a single test and have to be reset around each use.
std::vector<std::string> g_calls;

// Records every hook it receives as "<object>.<hook>".
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        Note("Update");
        // Noted first, so the hooks that SetActive runs on the other object land after this
        // object's Update in the list. The pointer is cleared so that later frames do not activate
        // it again.
        if (enableInUpdate) {
            enableInUpdate->SetActive(true);
            enableInUpdate = nullptr;
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    GameObject* enableInUpdate = nullptr;

private:
    void Note(const char* hook) { g_calls.push_back(gameObject()->name + "." + hook); }
};

// Overrides a single hook, so the tests can tell which per-frame lists a behaviour joins.
class OnlyUpdate : public Behaviour {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

// A single service that survives scene loads; later copies end themselves.
class Service : public Behaviour {
public:
    static inline Service* instance = nullptr;
    void Awake() override
    {
        // Only a live instance holds the place; otherwise the newcomer takes it over.
        if (instance != nullptr && instance->alive()) {
            // The copy goes before its OnEnable and Start, so neither is ever noted for it.
            // Returning here leaves the pointer on the first service.
            Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { g_calls.push_back(gameObject()->name + ".OnEnable"); }
    void Start() override { g_calls.push_back(gameObject()->name + ".Start"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global and would otherwise carry over the hooks of the test before.
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, FrameRunsPhasesInOrder)
{
    GameObject* a = GameObject::Create("A");
    GameObject* late = GameObject::Create("B");
    // Made inactive before it gets its Recorder, so adding the component wakes nothing yet.
    late->SetActive(false);
    a->AddComponent<Recorder>()->enableInUpdate = late;
    late->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"})); // at once, inside AddComponent
    g_calls.clear();

    // With the usual step of 0.02 s, a single frame of 1/60 s would be too short to be sure of a
    // fixed step.
    engine->clock().fixedDeltaTime = 1.0f / 60; // one fixed step per frame
    engine->Frame();
    // B is enabled during A's Update: it starts at the second start point,
    // before LateUpdate, and joins the per-frame lists from then on.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "B.Awake",
                                                 "B.OnEnable", "B.Start", "A.LateUpdate", "B.LateUpdate",
                                                 "A.OnGUI", "B.OnGUI", "A.OnGUI", "B.OnGUI"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndRunsInsideSetActive)
{
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child's own active flag is never touched: an inactive parent is enough to keep it
    // silent.
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    engine->RunFrames(3);
    EXPECT_TRUE(g_calls.empty()); // inactive objects are silent

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake runs once in a lifetime, while OnEnable and OnDisable follow each switch.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsDepthFirstInCreationOrder)
{
    engine->BeginBatch();
    GameObject* root1 = GameObject::Create("R1");
    GameObject* child = GameObject::Create("R1C", root1->transform());
    GameObject* grandchild = GameObject::Create("R1CC", child->transform());
    GameObject* root2 = GameObject::Create("R2");
    // Attached as R2, R1CC, R1C, R1, the exact reverse of the expected starts, so the attach order
    // cannot produce the right answer by accident.
    for (GameObject* g : {root2, grandchild, child, root1})
        g->AddComponent<Recorder>(); // attach order differs
    engine->EndBatch({root1, root2});
    engine->Frame();
    std::vector<std::string> starts;
    // Awake and OnEnable entries are in the list too; their order is not checked here.
    for (auto& c : g_calls)
        if (c.ends_with(".Start")) starts.push_back(c);
    EXPECT_EQ(starts, (std::vector<std::string>{"R1.Start", "R1C.Start", "R1CC.Start", "R2.Start"}));
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreListed)
{
    GameObject* g = GameObject::Create("G");
    auto* u = g->AddComponent<OnlyUpdate>();
    engine->Frame();
    EXPECT_EQ(engine->listSize(FrameList::Update), 1u);
    EXPECT_EQ(engine->listSize(FrameList::FixedUpdate), 0u);
    EXPECT_EQ(engine->listSize(FrameList::LateUpdate), 0u);
    // The count stays at 1 after the next frame, and the behaviour has left the Update list by
    // then.
    u->enabled = false;
    engine->Frame();
    EXPECT_EQ(u->updates, 1);
    EXPECT_EQ(engine->listSize(FrameList::Update), 0u);
}

TEST_F(LifecycleTest, DestroyStopsCallbacksAtOnceAndRefsReadNull)
{
    GameObject* g = GameObject::Create("G");
    GameObject* child = GameObject::Create("GC", g->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref = r;
    Ref<GameObject> objRef = g;
    engine->Frame();
    g_calls.clear();

    Destroy(g);
    // Destroying the parent takes the child with it, and the child's hooks have run before Destroy
    // returns.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"GC.OnDisable", "GC.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(GameObject::Find("G"), nullptr);
    // Two more frames must add nothing to the two hooks already noted.
    engine->RunFrames(2);
    EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnTheGameClock)
{
    GameObject* g = GameObject::Create("G");
    Ref<GameObject> ref = g;
    Destroy(g, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the deadline; the 30th reaches 0.5 s and
    // the object goes.
    engine->RunFrames(29);
    EXPECT_TRUE(ref);
    engine->RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SecondCopyOfAServiceDestroysItselfInAwake)
{
    Service::instance = nullptr;
    GameObject::Create("First")->AddComponent<Service>();
    // First asked not to be destroyed on load, so it outlives this change and still holds the
    // place when Second wakes.
    engine->ReplaceActiveScene("Next", 1);
    GameObject::Create("Second")->AddComponent<Service>();
    engine->Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"First.OnEnable", "First.Start"}));
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_NE(GameObject::Find("First"), nullptr); // survived the scene change
    // Cleared so that the static does not keep pointing at an object of this test's engine.
    Service::instance = nullptr;
}

// A copy that removes itself while its parent comes alive (two services
// under one root of a reloaded scene) leaves its next sibling to wake as usual.
TEST_F(LifecycleTest, ASiblingRemovedDuringAwakeDoesNotSkipTheNextOne)
{
    Service::instance = nullptr;
    GameObject::Create("First")->AddComponent<Service>();
    GameObject* root = GameObject::Create("Root");
    // Inactive while it is filled, so the children wake one after another inside the single
    // SetActive below, with Copy removing itself in the middle of that walk.
    root->SetActive(false);
    GameObject::Create("Copy", root->transform())->AddComponent<Service>();
    GameObject::Create("Next", root->transform())->AddComponent<Recorder>();
    GameObject::Create("Last", root->transform())->AddComponent<Recorder>();
    g_calls.clear();
    root->SetActive(true);
    // A walk by plain index would fail here: once Copy leaves slot 0, Next moves into it, and slot
    // 1 is already Last. No Start appears because no frame has run.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"Next.Awake", "Next.OnEnable", "Last.Awake", "Last.OnEnable"}));
    EXPECT_EQ(GameObject::Find("Copy"), nullptr);
    Service::instance = nullptr;
}

TEST_F(LifecycleTest, NullReferenceIsLoggedAndTheFrameGoesOn)
{
    struct Broken : Behaviour {
        // Never assigned, so each Update goes through a null reference.
        Ref<GameObject> target;
        void Update() override { target->SetActive(false); }
    };
    GameObject::Create("Bad")->AddComponent<Broken>();
    // Created after the broken one, so its count shows that the rest of the frame still runs.
    auto* after = GameObject::Create("Good")->AddComponent<OnlyUpdate>();
    engine->RunFrames(2);
    EXPECT_EQ(after->updates, 2);
    auto lines = Log::Drain();
    // One line per frame: the failing behaviour is not taken off the list after its first error.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("NullReferenceException"), std::string::npos);
    EXPECT_NE(lines[0].find("Update on \"Bad\""), std::string::npos);
}

TEST_F(LifecycleTest, SetParentKeepsWorldPose)
{
    GameObject* p = GameObject::Create("P");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetLocalPosition({10, 0, 5});
    // Both stand at x = 10, so the child is 5 along world z from the parent. The parent's yaw of
    // 90° turns its own x axis to world -z, which makes the local x -5 while the world position
    // stays put.
    c->transform()->SetParent(p->transform());
    Vec3 world = c->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    EXPECT_NEAR(c->transform()->localPosition().x, -5, 1e-4); // +z of the world is -x of a parent turned 90°
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(c->transform()->parent(), nullptr);
    EXPECT_NEAR(c->transform()->position().z, 5, 1e-4);
}

} // namespace
} // namespace patrol::test
