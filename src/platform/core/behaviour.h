#pragma once
// Base of every scripted component: the lifecycle callbacks, delayed calls by
// name and routines. Only the hooks a type overrides are ever called.
#include "platform/core/component.h"
#include "platform/core/hooks.h"
#include "platform/core/routine.h"

#include <string_view>
#include <type_traits>

namespace patrol {

template <class T> class TypeBuilder;
class Collider;
struct Collision;
class Behaviour;

// `enabled` reads like a bool; assigning it runs OnEnable / OnDisable at once.
class EnabledFlag {
public:
    explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    operator bool() const { return value_; }
    EnabledFlag& operator=(bool value);
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }

private:
    friend class Engine;
    Behaviour* owner_;
    bool value_ = true;
};

// A started routine, for StopCoroutine.
struct Coroutine {
    std::uint32_t record = 0xffffffffu;
    std::uint32_t ticket = 0;
};

class Behaviour : public Component {
public:
    Behaviour() = default;

    EnabledFlag enabled{this};
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Start has run.
    bool started() const { return started_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionStay(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    virtual void OnJointBreak(float /*breakForce*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}

    // Delayed calls on the game clock. Several pending calls of one method all
    // run; they wait while the object is inactive and end with its destruction.
    template <class T> void Invoke(void (T::*method)(), float seconds)
    {
        static_assert(std::is_base_of_v<Behaviour, T>);
        InvokeMethod(static_cast<void (Behaviour::*)()>(method), seconds);
    }
    // By registered operation name, where the name comes from data. An unknown
    // name is a log line.
    void Invoke(std::string_view name, float seconds);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    void CancelInvoke();
    void CancelInvoke(std::string_view name);

    // Runs the routine at once up to its first wait. On an inactive object it
    // is refused with a log line.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    static void Describe(TypeBuilder<Behaviour>& t);

    HookMask hookMask() const { return hookMask_; }
    bool overrides(Hook h) const { return (hookMask_ & HookBit(h)) != 0; }

private:
    friend class Engine;
    friend class Scheduler;
    friend class EnabledFlag;
    friend class GameObject;

    void InvokeMethod(void (Behaviour::*method)(), float seconds);

    HookMask hookMask_ = 0;
    bool awoken_ = false;
    bool live_ = false; // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool pendingStart_ = false;
    std::uint32_t invokeEpoch_ = 0; // bumped by CancelInvoke(): older calls are void
    std::uint32_t firstRoutine_ = 0xffffffffu;
    std::int32_t listSlot_[static_cast<int>(FrameList::Count)] = {-1, -1, -1, -1};
};

} // namespace patrol
