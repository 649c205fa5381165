/*
 * Drives the game loop and carries game objects and their behaviours from waking to destruction.
 * Attaching, activating or enabling ends in EnableBehaviour, which queues a behaviour for Start
 * or, once it has started, puts it in the per-frame lists that Frame runs; disabling and
 * destroying take it out again. Callbacks may change all this while a pass runs, so the lists are
 * walked by index up to a size taken beforehand, departures leave null slots, and destroyed
 * objects keep their memory until the frame ends. A batch holds the waking callbacks back until
 * the outermost EndBatch.
 */
#include "platform/core/engine.h"

#include "platform/core/behaviour.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

namespace patrol {
namespace {

// Engines nest like a stack: a new one remembers the one before it and puts it back when
// destroyed, so they must be destroyed in reverse order of creation.
Engine* g_current = nullptr;

int Index(FrameList l)
{
    return static_cast<int>(l);
}

// Indexed by FrameList value, side by side with lists_ and listSlot_, so the order here must match
// that enum.
constexpr Hook kListHook[] = {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::OnGUI};

// Skips a hook the type does not override. An exception is logged and swallowed, so the engine's
// own bookkeeping after the call still runs.
template <class F> void CallHook(Behaviour& b, Hook h, F&& f)
{
    if (b.overrides(h)) GuardedCall(&b, HookName(h), f);
}

} // namespace

Engine::Engine(Options options)
    : clock_(options.fps), active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), previous_(g_current)
{
    g_current = this;
    handOver_.SetSettling(options.settleHandOvers);
    for (auto& list : lists_) list.reserve(256);
    pendingStart_.reserve(256);
}

Engine::~Engine()
{
    // Routines first (their frames may refer to behaviours), then the
    // objects, then the systems their components may still talk to.
    scheduler_.Clear();
    FreeGraveyard();
    active_.reset();
    persistent_.reset();
    deadScenes_.clear();
    systems_.clear();
    // Last, so that Current() still answers with this engine while the objects and systems above
    // are torn down.
    g_current = previous_;
}

Engine& Engine::Current()
{
    assert(g_current != nullptr && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull()
{
    return g_current;
}

void Engine::Frame(double measuredSeconds)
{
    clock_.BeginFrame(measuredSeconds);

    // 1. A requested scene load replaces the scene before anything runs.
    ForEachSystem([&](EngineSystem& s) { s.ApplyPendingLoad(); });

    // 2. Input edges and axes; events handed over from other threads (when
    //    settling, once the work they come from has posted or been dropped,
    //    so they land on the same frame however busy the machine is).
    ForEachSystem([&](EngineSystem& s) { s.PollInput(); });
    handOver_.Drain();

    // 3. Start for behaviours that have not started.
    RunStartPoint();

    // 4. Fixed steps: FixedUpdate, the physics step with its contact
    //    callbacks, then routines waiting for a fixed update.
    for (int steps = clock_.TakeFixedSteps(); steps > 0; --steps) {
        // While this is set, deltaTime() gives the fixed step. The step count was taken once for
        // the frame, so a time scale changed inside a step does not alter it. At 60 fps with 0.02
        // s steps, the first frame runs none and the next five run one each.
        clock_.SetInFixedStep(true);
        RunList<&Behaviour::FixedUpdate>(FrameList::FixedUpdate, "FixedUpdate");
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(clock_.fixedDeltaTime); });
        scheduler_.RunFixedWaiters();
        clock_.SetInFixedStep(false);
    }

    // 5. Update.
    RunList<&Behaviour::Update>(FrameList::Update, "Update");

    // 6. Behaviours enabled during this frame start; then due delayed calls
    //    and routines.
    RunStartPoint();
    scheduler_.RunDue(clock_.time(), clock_.realtime(), clock_.frameCount());

    // 7. Animation and the IK pass.
    ForEachSystem([&](EngineSystem& s) { s.Animate(); });

    // 8. LateUpdate, after animation.
    RunList<&Behaviour::LateUpdate>(FrameList::LateUpdate, "LateUpdate");

    // 9. Two GUI passes: layout, then repaint.
    for (guiPass_ = 0; guiPass_ < 2; ++guiPass_) RunList<&Behaviour::OnGUI>(FrameList::OnGUI, "OnGUI");
    // The loop leaves guiPass_ at 2, which is no pass.
    guiPass_ = 0;

    // 10. Memory of destroyed objects goes; a load requested now waits for
    //     the next frame's first step.
    FreeGraveyard();
    CompactLists();
    ForEachSystem([&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) Frame();
}

// Needs no check that the hook is overridden, since Join lists a behaviour only for hooks it
// overrides. The try sits inside the loop so that one failing behaviour does not cost the others
// their turn.
template <void (Behaviour::*Fn)()> void Engine::RunList(FrameList which, const char* name)
{
    auto& list = lists_[Index(which)];
    // Behaviours that join during the pass wait for the next one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Emptied by Leave, perhaps by a callback earlier in this same pass.
        if (b == nullptr) continue;
        try {
            (b->*Fn)();
        } catch (const std::exception& e) {
            ReportCallbackError(b, name, &e);
        } catch (...) {
            ReportCallbackError(b, name, nullptr);
        }
    }
}

// Runs Start for the behaviours queued on entry. One that a Start callback enables lands behind
// the first n entries and waits for the next start point, of which a frame has two.
void Engine::RunStartPoint()
{
    if (pendingStart_.empty()) return;
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (b == nullptr) continue;
        // Cleared before the test below, so that a behaviour skipped for being disabled can queue
        // again when it is next enabled.
        b->pendingStart_ = false;
        if (!b->live_ || b->started_) continue; // re-queued when enabled again
        // Set before the call: a Start that throws is not repeated, and one that disables and
        // re-enables its behaviour goes straight to Join instead of the queue.
        b->started_ = true;
        CallHook(*b, Hook::Start, [b] { b->Start(); });
        if (b->live_ && b->alive()) Join(*b);
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Engine::Join(Behaviour& b)
{
    for (int i = 0; i < Index(FrameList::Count); ++i) {
        // A slot of 0 or more means it is listed already, so calling Join twice does no harm.
        if (!b.overrides(kListHook[i]) || b.listSlot_[i] >= 0) continue;
        b.listSlot_[i] = static_cast<std::int32_t>(lists_[i].size());
        lists_[i].push_back(&b);
    }
}

void Engine::Leave(Behaviour& b)
{
    for (int i = 0; i < Index(FrameList::Count); ++i) {
        if (b.listSlot_[i] < 0) continue;
        // Nulled rather than erased: erasing would shift later behaviours under a running pass and
        // make their stored slots wrong.
        lists_[i][static_cast<std::size_t>(b.listSlot_[i])] = nullptr;
        b.listSlot_[i] = -1;
        listHoles_ = true;
    }
}

// Closes the holes in place, keeping the order: [A, null, C] becomes [A, C] and C's slot goes from
// 2 to 1. Must not run during a list pass, because it moves entries.
void Engine::CompactLists()
{
    if (!listHoles_) return;
    listHoles_ = false;
    for (int i = 0; i < Index(FrameList::Count); ++i) {
        auto& list = lists_[i];
        std::size_t kept = 0;
        for (Behaviour* b : list) {
            if (b == nullptr) continue;
            b->listSlot_[i] = static_cast<std::int32_t>(kept);
            list[kept++] = b;
        }
        list.resize(kept);
    }
}

// Sets the flag without running callbacks. In a batch the object stays inactive until EndBatch.
void Engine::ObjectCreated(GameObject& g)
{
    Transform* parent = g.transform()->parent();
    bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    if (!batching() && g.activeSelf() && parentActive) g.activeInHierarchy_ = true;
}

// On an active object outside a batch, Awake and OnEnable run before this returns, while Start
// waits for a start point. Otherwise awoken_ stays false and Activate does the waking later.
void Engine::ComponentAttached(Component& c)
{
    auto* b = ComponentCast<Behaviour>(&c);
    if (b == nullptr || batching() || !c.gameObject()->activeInHierarchy()) return;
    b->awoken_ = true;
    CallHook(*b, Hook::Awake, [b] { b->Awake(); });
    if (b->alive() && b->enabled && !b->live_ && c.gameObject()->activeInHierarchy()) EnableBehaviour(*b);
}

// An inner call only lowers the depth and does nothing with its roots, so the list given to the
// outermost call must cover them for them to wake here.
void Engine::EndBatch(const std::vector<GameObject*>& roots)
{
    --batchDepth_;
    if (batching()) return;
    for (GameObject* g : roots) {
        if (!g->alive() || !g->activeSelf()) continue;
        Transform* parent = g->transform()->parent();
        if (parent == nullptr || parent->gameObject()->activeInHierarchy()) Activate(*g);
    }
}

// Brings the actual state in line with the object's own flag and its parent's state; when they
// agree already, no callback runs.
void Engine::RefreshActive(GameObject& g)
{
    if (batching()) return;
    Transform* parent = g.transform()->parent();
    bool should = g.activeSelf() && (parent == nullptr || parent->gameObject()->activeInHierarchy());
    if (should && !g.activeInHierarchy_)
        Activate(g);
    else if (!should && g.activeInHierarchy_)
        Deactivate(g);
}

void Engine::SetObjectActive(GameObject& g, bool value)
{
    if (g.activeSelf_ == value || !g.alive()) return;
    // Kept even under an inactive parent or in a batch, where no callback runs yet; Activate reads
    // it later.
    g.activeSelf_ = value;
    RefreshActive(g);
}

void Engine::Activate(GameObject& g)
{
    // Set first, so a component added by a callback below wakes at once in ComponentAttached. When
    // the loop reaches it, awoken_ and live_ keep it from waking twice.
    g.activeInHierarchy_ = true;
    // Index-based throughout: Awake and OnEnable may add components or
    // children, deactivate this object or destroy it.
    for (std::size_t i = 1; i < g.components_.size(); ++i) {
        if (!g.alive() || !g.activeInHierarchy_) return;
        auto* b = ComponentCast<Behaviour>(g.components_[i]);
        if (b == nullptr || !b->alive()) continue;
        if (!b->awoken_) {
            b->awoken_ = true;
            CallHook(*b, Hook::Awake, [b] { b->Awake(); });
        }
        // Awake and OnEnable of one behaviour run before the next one's Awake, so in either
        // callback a later sibling may not be awake yet.
        if (b->alive() && b->enabled && !b->live_ && g.alive() && g.activeInHierarchy_) EnableBehaviour(*b);
    }
    // Over a copy: a child's Awake may destroy it or move it away (a second
    // copy of a single service removes itself), which would shift the next
    // sibling into its place and skip it. Destroyed objects keep their
    // memory until the frame ends, so the copy never dangles.
    const std::vector<Transform*> children = g.transform_.children_;
    for (Transform* t : children) {
        if (!g.alive() || !g.activeInHierarchy_) return;
        GameObject& child = *t->gameObject();
        if (!child.alive() || t->parent_ != &g.transform_) continue;
        if (child.activeSelf_ && !child.activeInHierarchy_) Activate(child);
    }
}

void Engine::Deactivate(GameObject& g)
{
    g.activeInHierarchy_ = false;
    for (std::size_t i = 1; i < g.components_.size(); ++i) {
        auto* b = ComponentCast<Behaviour>(g.components_[i]);
        if (b == nullptr) continue;
        if (b->live_) DisableBehaviour(*b);
        // Done for disabled behaviours too: DisableBehaviour leaves routines running, so one
        // switched off earlier may still have some.
        scheduler_.StopAll(*b);
    }
    // Over a copy, as in Activate: OnDisable may destroy a sibling.
    const std::vector<Transform*> children = g.transform_.children_;
    for (Transform* t : children) {
        GameObject& child = *t->gameObject();
        if (child.activeInHierarchy_ && t->parent_ == &g.transform_) Deactivate(child);
    }
}

// Before Awake only the value is stored; the waking code reads it afterwards, so OnEnable does not
// come ahead of Awake.
void Engine::SetBehaviourEnabled(Behaviour& b, bool value)
{
    b.enabled.value_ = value;
    if (!b.alive() || batching()) return;
    if (value && !b.live_ && b.awoken_ && b.gameObject()->activeInHierarchy())
        EnableBehaviour(b);
    else if (!value && b.live_)
        DisableBehaviour(b);
}

void Engine::EnableBehaviour(Behaviour& b)
{
    // Set before the callback so that an OnEnable which disables its own behaviour goes through
    // DisableBehaviour; the test below then keeps it out of the lists.
    b.live_ = true;
    CallHook(b, Hook::OnEnable, [&b] { b.OnEnable(); });
    if (!b.live_ || !b.alive()) return;
    if (b.started_) {
        Join(b);
    } else if (!b.pendingStart_) {
        // Guards against a second queue entry when a behaviour is switched off and on before its
        // Start.
        b.pendingStart_ = true;
        pendingStart_.emplace_back(&b);
    }
}

void Engine::DisableBehaviour(Behaviour& b)
{
    // Both steps precede the callback, so the behaviour is out of the frame lists even if
    // OnDisable throws.
    b.live_ = false;
    Leave(b);
    CallHook(b, Hook::OnDisable, [&b] { b.OnDisable(); });
}

void Engine::Destroy(Object* target, float delay)
{
    if (target == nullptr || !target->alive()) return;
    if (delay > 0) {
        // Due on the scaled game clock: a delay of 2 asked for at time 10 falls due at 12, and a
        // time scale of 0 holds it off.
        scheduler_.AddDestroy(*target, clock_.time() + delay);
        return;
    }
    DestroyNow(*target);
}

// For an object, OnDisable runs through the active part of the tree, then OnDestroy through the
// tree, and only then is anything marked destroyed, so these callbacks can still reach the rest of
// the tree.
void Engine::DestroyNow(Object& target)
{
    if (auto* g = dynamic_cast<GameObject*>(&target)) {
        // The object still counts as alive during its callbacks, so this flag is what stops a
        // callback from destroying it a second time.
        if (g->dying_) return;
        g->dying_ = true;
        if (g->activeInHierarchy_) Deactivate(*g);
        DestroyTreeCallbacks(*g);
        ReleaseTree(*g);
        // Out of the hierarchy now; the memory goes at the end of the frame.
        Transform* parent = g->transform_.parent_;
        if (parent != nullptr) {
            auto& siblings = parent->children_;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &g->transform_));
            g->transform_.parent_ = nullptr;
            g->transform_.MarkStale();
        } else if (g->scene_ != nullptr) {
            g->scene_->RemoveRoot(g);
            g->scene_ = nullptr;
        }
        // Only the top object is listed; its children stay linked beneath it.
        graveyardObjects_.push_back(g);
        return;
    }
    auto* c = dynamic_cast<Component*>(&target);
    if (c == nullptr || dynamic_cast<Transform*>(c) != nullptr) return; // a transform goes with its object
    GameObject& owner = *c->gameObject();
    if (auto* b = ComponentCast<Behaviour>(c)) {
        if (b->live_) DisableBehaviour(*b);
        if (b->awoken_) CallHook(*b, Hook::OnDestroy, [b] { b->OnDestroy(); });
        ReleaseBehaviour(*b);
    }
    c->MarkDestroyed();
    auto& comps = owner.components_;
    comps.erase(std::find(comps.begin(), comps.end(), c));
    graveyardComponents_.push_back(c);
}

// Parents come before children. A behaviour that was never awake gets no OnDestroy.
void Engine::DestroyTreeCallbacks(GameObject& g)
{
    for (std::size_t i = 1; i < g.components_.size(); ++i)
        if (auto* b = ComponentCast<Behaviour>(g.components_[i]); b && b->awoken_ && b->alive())
            CallHook(*b, Hook::OnDestroy, [b] { b->OnDestroy(); });
    for (std::size_t i = 0; i < g.transform_.children_.size(); ++i)
        DestroyTreeCallbacks(*g.transform_.children_[i]->gameObject());
}

// Runs no callback. It repeats the clean-up because OnDisable or OnDestroy may have started a
// routine or enabled the behaviour again.
void Engine::ReleaseBehaviour(Behaviour& b)
{
    Leave(b);
    scheduler_.StopAll(b);
    b.live_ = false;
}

void Engine::ReleaseTree(GameObject& g)
{
    g.dying_ = true;
    g.activeInHierarchy_ = false;
    for (Component* c : g.components_) {
        if (auto* b = ComponentCast<Behaviour>(c)) ReleaseBehaviour(*b);
        c->MarkDestroyed();
    }
    g.MarkDestroyed();
    for (Transform* child : g.transform_.children_) ReleaseTree(*child->gameObject());
}

void Engine::FreeGraveyard()
{
    for (Component* c : graveyardComponents_) delete c;
    graveyardComponents_.clear();
    for (GameObject* g : graveyardObjects_) delete g;
    graveyardObjects_.clear();
    deadScenes_.clear();
}

// Moves the whole tree that holds g: given a child, its root and siblings persist too. Nothing is
// deactivated and no callback runs.
void Engine::DontDestroyOnLoad(GameObject* g)
{
    if (g == nullptr || !g->alive()) return;
    GameObject* root = g->transform()->root()->gameObject();
    Scene* from = root->scene_;
    if (from == persistent_.get() || from == nullptr) return;
    from->RemoveRoot(root);
    persistent_->AddRoot(root);
}

Scene& Engine::ReplaceActiveScene(std::string name, int buildIndex)
{
    // A copy, because DestroyNow takes each root out of the scene's own list. active_ is still the
    // old scene while these callbacks run.
    std::vector<GameObject*> roots = active_->roots();
    for (GameObject* g : roots) DestroyNow(*g);
    deadScenes_.push_back(std::move(active_));
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    return *active_;
}

// Tells active behaviours first, then the registered callbacks, and destroys nothing. The flag is
// set beforehand, so a Quit called from one of them returns at once.
void Engine::Quit()
{
    if (quitDone_) return;
    quitDone_ = true;
    quitRequested_ = true;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        std::vector<GameObject*> roots = s->roots();
        for (GameObject* g : roots) SendQuit(*g);
    }
    for (auto& fn : quitCallbacks_) GuardedCall(nullptr, "quit callback", fn);
}

void Engine::SendQuit(GameObject& g)
{
    g.ForEachActive([](GameObject& o) {
        for (std::size_t i = 1; i < o.components_.size(); ++i)
            if (auto* b = ComponentCast<Behaviour>(o.components_[i]); b && b->isActiveAndEnabled())
                CallHook(*b, Hook::OnApplicationQuit, [b] { b->OnApplicationQuit(); });
        return true;
    });
}

} // namespace patrol
