/*
 * Turns named parameters into a current state, steps the clip state table and runs the IK
 * callbacks. Setters change raised_ and triggers_; Animate first lets PlayClips read both, then
 * consumes the triggers, and last clears the IK weights and sends OnAnimatorIK. currentState and
 * clipState are separate answers to the same parameters: the first follows the latest name set,
 * the second comes from the clip state machine. Events from that machine return through CallEvent
 * to the behaviours on the same object.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_state_machine.h"
#include "platform/core/callback_guard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/model/model_instance.h"

#include <algorithm>

namespace patrol {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

void Erase(std::vector<std::string>& list, const std::string& name)
{
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

} // namespace

void Animator::Describe(TypeBuilder<Animator>& t)
{
    t.Base<Behaviour>()
        .Field<&Animator::parameters>("parameters")
        .Field<&Animator::speed>("speed")
        .Field<&Animator::controller>("controller")
        .Property<std::string>(
            "clipState", [](const Animator& a) { return a.clipState(); }, nullptr)
        .Property<std::string>(
            "currentState", [](const Animator& a) { return a.currentState(); }, nullptr)
        .Property<std::vector<std::string>>(
            "trueParameters", [](const Animator& a) { return a.trueParameters(); }, nullptr)
        .Op<&Animator::SetTrigger>("SetTrigger")
        .Op<&Animator::ResetTrigger>("ResetTrigger");
}

// Both are defined here because the header only forward-declares ClipStateMachine, and destroying
// the unique_ptr to it needs the complete type.
Animator::Animator() = default;
Animator::~Animator() = default;

const std::string& Animator::clipState() const
{
    // The method returns a reference, so the empty answer has to outlive the call.
    static const std::string none;
    return clips_ != nullptr ? clips_->stateName() : none;
}

void Animator::OnEnable()
{
    AnimationSystem::Of(Engine::Current()).Enrol(*this);
}

void Animator::OnDisable()
{
    if (auto* s = Engine::Current().GetSystem<AnimationSystem>()) s->Leave(*this);
}

bool Animator::Declared(const std::string& name) const
{
    if (Contains(parameters, name)) return true;
    Log::Write("Parameter '" + name + "' does not exist.");
    return false;
}

void Animator::EnterState(const std::string& name)
{
    // Naming the current state again leaves its time running, so code may set the same bool every
    // frame without restarting the state.
    if (state_ == name) return;
    state_ = name;
    stateTime_ = 0;
}

void Animator::SetBool(const std::string& name, bool value)
{
    if (!Declared(name)) return;
    // Erasing first keeps each name in the list once and moves a repeated one to the back. From
    // {A, B}, setting A true gives {B, A} and state A; setting A false then falls back to B.
    // Clearing a bool that is not the current state leaves the state alone, for instance one
    // entered by a trigger.
    Erase(raised_, name);
    if (value) {
        raised_.push_back(name);
        EnterState(name);
    } else if (state_ == name) {
        EnterState(raised_.empty() ? std::string() : raised_.back());
    }
}

bool Animator::HasParameter(const std::string& name) const
{
    return Contains(parameters, name);
}

bool Animator::GetBool(const std::string& name) const
{
    // A trigger reads true too, from SetTrigger until a step consumes it or ResetTrigger removes
    // it.
    return Declared(name) && (Contains(raised_, name) || Contains(triggers_, name));
}

void Animator::SetTrigger(const std::string& name)
{
    if (Declared(name) && !Contains(triggers_, name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name)
{
    if (Declared(name)) Erase(triggers_, name);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight)
{
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vec3 position)
{
    Goal(goal).position = position;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight)
{
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation)
{
    Goal(goal).rotation = rotation;
}

void Animator::SetLookAtWeight(float weight)
{
    lookAtWeight_ = Mathf::Clamp01(weight);
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone)
{
    const auto index = static_cast<std::size_t>(bone);
    // LastBone is the size of the array, so it and anything above it have no slot.
    if (index >= bones_.size()) return nullptr;
    const std::string_view name = HumanBoneName(bone);
    Transform* own = transform();
    // A remembered bone still counts while it keeps its name and its place in the rig.
    if (Transform* known = bones_[index].get();
        known != nullptr && known->gameObject()->name == name && known->IsChildOf(*own) && known != own)
        return known;
    Transform* found = nullptr;
    gameObject()->ForEachInSubtree(true, [&](GameObject& g) {
        if (g.transform() != own && g.name == name) found = g.transform();
        return found == nullptr;
    });
    // A miss is stored as null, which makes the next call search again; a bone added to the rig
    // later is therefore found.
    bones_[index] = found;
    return found;
}

void Animator::PlayClips(float dt)
{
    // Setup runs only when the controller name changes. The name is remembered before anything can
    // fail, so a bad table or missing model is logged once and not again every frame.
    if (clipsFor_ != controller) {
        clipsFor_ = controller;
        clips_.reset();
        if (controller.empty()) return;
        std::string error;
        const AnimatorController* table = AnimatorController::Find(controller, error);
        auto* model = gameObject()->GetComponentInChildren<ModelInstance>(true);
        if (table == nullptr) {
            Log::Write(error + " (the Animator on \"" + gameObject()->path() + "\")");
        } else if (model == nullptr) {
            Log::Write(table->file + ": the Animator on \"" + gameObject()->path() +
                       "\" has no model to pose");
        } else {
            // A missing parameter is logged but does not stop setup. While it stays undeclared it
            // reads false in the lookup below, because SetBool and SetTrigger refuse it.
            for (const AnimatorController::Transition& t : table->transitions)
                for (const AnimatorController::Condition& c : t.when)
                    if (!Contains(parameters, c.parameter))
                        Log::Write(table->file + ": the Animator on \"" + gameObject()->path() +
                                   "\" has no parameter \"" + c.parameter + "\"");
            clips_ = std::make_unique<ClipStateMachine>(*table, *model);
        }
    }
    if (clips_ == nullptr) return;
    // Takes plain dt, since `speed` scales playback and not the object's movement over the ground.
    clips_->SetGroundSpeed(groundSpeed_.Update(transform()->position(), dt));
    clips_->Step(
        dt * speed, [this](const std::string& p) { return Contains(raised_, p) || Contains(triggers_, p); },
        [this](const std::string& e) { CallEvent(e); });
}

void Animator::CallEvent(const std::string& name)
{
    bool heard = false;
    // A copy: the operation called may add or remove components.
    const std::vector<Component*> components = gameObject()->components();
    for (Component* c : components) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        // An operation that takes an argument is passed over and does not count as an answer,
        // because an event carries no value to give it.
        const OpInfo* op = b->type().FindOp(name);
        if (op == nullptr || op->arg != ValueKind::None) continue;
        heard = true;
        GuardedCall(b, name.c_str(), [&] { op->call(b, Value()); });
    }
    if (!heard && !Contains(deafEvents_, name)) {
        deafEvents_.push_back(name);
        Log::Write("\"" + gameObject()->path() + "\": no behaviour answers the animation event \"" + name +
                   "\"");
    }
}

void Animator::Animate(float dt)
{
    // The second test matters after the controller has been emptied: PlayClips must run once more
    // to discard the old state machine.
    if (!controller.empty() || clips_ != nullptr) PlayClips(dt);
    // Comes after PlayClips, which needs to see the triggers still raised. They are entered in the
    // order they were raised, so after {A, B} the state is B, with its time starting from 0.
    for (const std::string& t : triggers_) EnterState(t);
    triggers_.clear();
    stateTime_ += dt * speed;

    // Cleared before the hook, so a goal whose behaviour stops setting a weight is let go in the
    // same frame.
    for (IKGoal& g : goals_) g.positionWeight = g.rotationWeight = 0;
    lookAtWeight_ = 0;
    // Like every per-frame hook, the IK pass waits for the behaviour's Start
    // (an object switched on by a delayed call starts next frame).
    Engine::Current().SendHook(*gameObject(), Hook::OnAnimatorIK, [](Behaviour& b) {
        if (b.started()) b.OnAnimatorIK(0);
    });
}

} // namespace patrol
