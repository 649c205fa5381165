/*
 * Plays one animator table on one model: a playing state, plus the state being faded out while a
 * cross-fade runs. Each Step takes at most one transition, moves the clip times on and fires the
 * current clip's events, then has Pose blend both clips into the nodes' local transforms. The
 * order matters, since Pose reads the times and fade weight that Step has just set. Node-sized
 * arrays keep what clips set in this step and the last, so nodes that clips let go can return to
 * rest.
 */
#include "platform/anim/clip_state_machine.h"

#include "platform/anim/animator_controller.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/model/clip_sampler.h"
#include "platform/model/model.h"
#include "platform/model/model_instance.h"

#include <algorithm>

namespace patrol {

struct ClipStateMachine::NodePose {
    Vec3 translation;
    Quaternion rotation;
    Vec3 scale{1, 1, 1};
};

namespace {

// Bit flags, so one byte per node can hold any mix of translation, rotation and scale.
enum Touch : unsigned char { kNone = 0, kT = 1, kR = 2, kS = 4 };

// A gait held back (pushing against a wall, just setting off) still steps
// at half its own pace rather than freezing mid-stride.
constexpr float kSlowestStridePace = 0.5f;

} // namespace

// The table is held by reference and must outlive this object. No node is written here; the entry
// state's pose first shows after the first Step.
ClipStateMachine::ClipStateMachine(const AnimatorController& table, ModelInstance& model)
    : table_(table), model_(&model), loaded_(model.loadedModel())
{
    // Sized before Enter, which reaches ClipOf, and that indexes this by state.
    missingReported_.assign(table.states.size(), false);
    const std::size_t nodes = loaded_ != nullptr ? loaded_->nodes.size() : 0;
    from_.resize(nodes);
    to_.resize(nodes);
    touched_.assign(nodes, kNone);
    posed_.assign(nodes, kNone);
    Enter(table.entry, 0);
}

// Defaulted here, where NodePose is complete; the header only declares it, and destroying the
// vectors needs its full type.
ClipStateMachine::~ClipStateMachine() = default;

const std::string& ClipStateMachine::stateName() const
{
    return table_.states[static_cast<std::size_t>(current_.state)].name;
}

float ClipStateMachine::fadeWeight() const
{
    // With nothing fading out, the current state has full weight, and a zero fade length never
    // reaches the division.
    if (previous_.state < 0 || fadeLength_ <= 0) return 1;
    return std::min(1.0f, fade_ / fadeLength_);
}

const AnimationClip* ClipStateMachine::ClipOf(int state)
{
    if (loaded_ == nullptr) return nullptr;
    const AnimatorController::State& s = table_.states[static_cast<std::size_t>(state)];
    const int index = loaded_->FindClip(s.clip);
    if (index >= 0) return &loaded_->clips[static_cast<std::size_t>(index)];
    if (!s.clip.empty() && !missingReported_[static_cast<std::size_t>(state)]) {
        // Set along with the log line, so re-entering the state stays quiet. A state with an empty
        // clip name holds the rest pose without a message.
        missingReported_[static_cast<std::size_t>(state)] = true;
        Log::Write(table_.file + ": state \"" + s.name + "\": " + loaded_->file + " has no clip \"" + s.clip +
                   "\"; it holds the model's rest pose");
    }
    return nullptr;
}

// Makes `state` current from time 0. With a fade, the state being left becomes previous_ and keeps
// its clip time; if a fade was already running, the older state is dropped, as only two are ever
// blended. The first call, from the constructor, finds state -1 and so has nothing to fade from.
void ClipStateMachine::Enter(int state, float fade)
{
    if (fade > 0 && current_.state >= 0) {
        previous_ = current_;
        fade_ = 0;
        fadeLength_ = fade;
    } else {
        previous_ = Playing{};
    }
    current_ = Playing{};
    current_.state = state;
    current_.clip = ClipOf(state);
}

float ClipStateMachine::Pace(const Playing& p) const
{
    const AnimatorController::State& s = table_.states[static_cast<std::size_t>(p.state)];
    if (s.stride <= 0 || p.clip == nullptr || p.clip->length <= 0) return s.speed;
    // One pass carries the model `stride` units: at the ground speed v a
    // pass takes stride / v seconds, `length` of the clip's own time.
    return std::max(kSlowestStridePace, groundSpeed_ * p.clip->length / s.stride);
}

void ClipStateMachine::Advance(Playing& p, float dt, const Event* event)
{
    const AnimatorController::State& s = table_.states[static_cast<std::size_t>(p.state)];
    const float length = p.clip != nullptr ? p.clip->length : 0;
    const float before = p.time;
    const bool fresh = p.fresh;
    p.fresh = false;
    float after = before + dt * Pace(p);
    bool wrapped = false;
    // Without a clip length there is nothing to wait for: the state counts as ended at once, so an
    // atEnd transition can leave it on the next step.
    if (length <= 0) {
        after = 0;
        p.ended = true;
    } else if (after >= length) {
        p.ended = true;
        if (s.loop) {
            // The overshoot is kept so a loop doesn't lose time: in a 1 s clip, 0.9 plus 0.2 goes
            // on at 0.1, and events in (0.9, 1] and [0, 0.1] fire.
            after = std::fmod(after, length);
            wrapped = true;
        } else {
            // Once held here, before and after are equal, so the half-open range is empty and an
            // event at the end doesn't fire again.
            after = length;
        }
    }
    p.time = after;
    if (event == nullptr || p.clip == nullptr) return;
    // Each event once per pass: those in (before, after], and on a wrap those
    // to the end and then from the start; the first step includes time 0.
    auto within = [&](float t, float lo, float hi, bool closedLow) {
        return (closedLow ? t >= lo : t > lo) && t <= hi;
    };
    for (const ClipEvent& e : p.clip->events) {
        const bool hit = wrapped ? within(e.time, before, length, fresh) || within(e.time, 0, after, true)
                                 : within(e.time, before, after, fresh);
        if (hit) (*event)(e.name);
    }
}

void ClipStateMachine::Step(float dt, const Parameter& parameter, const Event& event)
{
    for (const AnimatorController::Transition& t : table_.transitions) {
        // A transition from any state skips its own target, or it would restart that state on each
        // step its conditions hold.
        if (t.from >= 0 ? t.from != current_.state : t.to == current_.state) continue;
        // Reads the flag left by earlier steps, because Advance runs after this loop. In a looping
        // state it stays set after the first pass.
        if (t.atEnd && !current_.ended) continue;
        if (!std::all_of(t.when.begin(), t.when.end(), [&](const AnimatorController::Condition& c) {
                return parameter(c.parameter) == c.value;
            }))
            continue;
        Enter(t.to, t.fade);
        break;
    }
    // A state entered just above already plays this step's dt.
    Advance(current_, dt, &event);
    if (previous_.state >= 0) {
        // The outgoing clip keeps moving while it fades, but passes no events.
        Advance(previous_, dt, nullptr);
        fade_ += dt;
        // With a 0.25 s fade and 0.1 s steps the weights are 0.4 and 0.8; the third step reaches
        // 0.3 s and drops the old state.
        if (fade_ >= fadeLength_) previous_ = Playing{};
    }
    Pose();
}

void ClipStateMachine::Pose()
{
    ModelInstance* model = model_.get();
    if (model == nullptr || loaded_ == nullptr) return;
    auto rest = [&](std::size_t n, NodePose& pose) {
        const ModelNode& node = loaded_->nodes[n];
        pose = {node.translation, node.rotation, node.scale};
    };
    // What a clip sets on the nodes it moves; touched_ notes which parts.
    auto sample = [&](const Playing& p, std::vector<NodePose>& poses) {
        if (p.clip == nullptr) return;
        for (const ClipChannel& c : p.clip->channels) {
            const auto n = static_cast<std::size_t>(c.node);
            // A negative node index turns into a huge one in the cast, so this check skips it as
            // well.
            if (n >= poses.size()) continue;
            // The first channel to reach a node fills both poses with rest, so a part or node that
            // only one of the two clips moves blends against the rest pose. Later channels must
            // not refill them, or they would wipe what is already sampled.
            if (touched_[n] == kNone) {
                rest(n, from_[n]);
                rest(n, to_[n]);
            }
            const std::array<float, 4> v = SampleChannel(c, p.time);
            switch (c.path) {
            case ClipPath::Translation:
                poses[n].translation = AsVec3(v), touched_[n] |= kT;
                break;
            case ClipPath::Rotation:
                poses[n].rotation = AsRotation(v), touched_[n] |= kR;
                break;
            case ClipPath::Scale:
                poses[n].scale = AsVec3(v), touched_[n] |= kS;
                break;
            }
        }
    };
    std::fill(touched_.begin(), touched_.end(), kNone);
    const bool fading = previous_.state >= 0;
    if (fading) sample(previous_, from_);
    sample(current_, to_);
    const float w = fadeWeight();
    for (std::size_t n = 0; n < touched_.size(); ++n) {
        // A node that the last step moved and no clip moves now goes back to
        // its rest pose (a state without a clip holds the rest pose).
        const unsigned char before = posed_[n];
        // Stores only what clips set in this step, before the old flags are put back below to
        // choose the parts to reset.
        posed_[n] = touched_[n];
        if (touched_[n] == kNone) {
            touched_[n] = before;
            rest(n, to_[n]);
        }
        if (touched_[n] == kNone) continue;
        Transform* t = model->Node(static_cast<int>(n));
        if (t == nullptr) continue;
        NodePose pose = to_[n];
        if (fading && w < 1) {
            pose.translation = Vec3::Lerp(from_[n].translation, to_[n].translation, w);
            pose.rotation = Quaternion::Slerp(from_[n].rotation, to_[n].rotation, w);
            pose.scale = Vec3::Lerp(from_[n].scale, to_[n].scale, w);
        }
        // Parts without a flag are not written, so values set on them elsewhere stay.
        if (touched_[n] & kT) t->SetLocalPosition(pose.translation);
        if (touched_[n] & kR) t->SetLocalRotation(pose.rotation);
        if (touched_[n] & kS) t->SetLocalScale(pose.scale);
    }
}

} // namespace patrol
