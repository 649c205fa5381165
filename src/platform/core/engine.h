#pragma once
// The engine instance: scenes, the frame loop, the clock, the scheduler and
// the per-frame lists of behaviours. One engine is current at a time (the
// game's, or a test's).
#include "platform/core/clock.h"
#include "platform/core/engine_system.h"
#include "platform/core/hand_over_queue.h"
#include "platform/core/hooks.h"
#include "platform/core/ref.h"
#include "platform/core/scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace patrol {

class Behaviour;
class Component;
class GameObject;
class Scene;

class Engine {
public:
    struct Options {
        int fps = 60;
        // Headless runs: the input step waits for off-thread work that will
        // post back before it drains the hand-over queue (HandOverQueue).
        bool settleHandOvers = false;
    };
    explicit Engine(Options options);
    Engine() : Engine(Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // One frame, in the order the game's rules rely on. `measuredSeconds` is
    // the window build's real frame time; headless frames use the fixed rate.
    void Frame(double measuredSeconds = -1);
    void RunFrames(int count);
    // Normal quit: OnApplicationQuit to every active behaviour, then the quit
    // callbacks (saving the preferences among them).
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    void AddQuitCallback(std::function<void()> fn) { quitCallbacks_.push_back(std::move(fn)); }

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    HandOverQueue& handOver() { return handOver_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Destroys every object of the active scene (persistent ones stay) and
    // makes a new, empty scene active.
    Scene& ReplaceActiveScene(std::string name, int buildIndex);

    template <class T> T& AddSystem(std::unique_ptr<T> system)
    {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const
    {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Objects built while a batch is open stay silent; closing the batch runs
    // Awake and OnEnable for the active ones, depth-first in order.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch(const std::vector<GameObject*>& roots);
    bool batching() const { return batchDepth_ > 0; }

    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(GameObject* g);

    // Delivers a contact-style hook to every live behaviour of `g` that
    // overrides it (physics, particles, joints).
    template <class F> void SendHook(GameObject& g, Hook hook, F&& call);

    // 0 while laying out, 1 while drawing (the two OnGUI passes).
    int guiPass() const { return guiPass_; }
    std::size_t listSize(FrameList l) const { return lists_[static_cast<int>(l)].size(); }

    // Internal plumbing for GameObject, Behaviour and the scene loader.
    void ObjectCreated(GameObject& g);
    void ComponentAttached(Component& c);
    void SetObjectActive(GameObject& g, bool value);
    // Brings activeInHierarchy in line after a change of parent.
    void RefreshActive(GameObject& g);
    void SetBehaviourEnabled(Behaviour& b, bool value);

private:
    void Activate(GameObject& g);
    void Deactivate(GameObject& g);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void Join(Behaviour& b);
    void Leave(Behaviour& b);
    void DestroyNow(Object& target);
    void DestroyTreeCallbacks(GameObject& g);
    void ReleaseTree(GameObject& g);
    void ReleaseBehaviour(Behaviour& b);
    void RunStartPoint();
    template <void (Behaviour::*Fn)()> void RunList(FrameList list, const char* name);
    void CompactLists();
    void FreeGraveyard();
    void SendQuit(GameObject& g);
    // By index: a system may add another while the engine runs them.
    template <class F> void ForEachSystem(F&& f)
    {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
    }

    Clock clock_;
    Scheduler scheduler_;
    HandOverQueue handOver_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Behaviour*> lists_[static_cast<int>(FrameList::Count)];
    bool listHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<GameObject*> graveyardObjects_;
    std::vector<Component*> graveyardComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    std::vector<std::function<void()>> quitCallbacks_;
    int batchDepth_ = 0;
    int guiPass_ = 0;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    Engine* previous_ = nullptr;
};

} // namespace patrol

#include "platform/core/engine_inl.h"
