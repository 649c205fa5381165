#pragma once
// Runs an animator's state table on a model's nodes: picks the state by the
// parameters, plays its clip, cross-fades from the state before over the
// transition's fade time, and writes the blended pose into the node objects'
// local transforms. Runs in the animation step, headless as in the window,
// on the game clock, so bones stand in the same place either way.
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

class ModelInstance;
struct AnimationClip;
struct AnimatorController;
struct Model;

class ClipStateMachine {
public:
    // Whether a parameter is true now (a bool set, or a trigger raised).
    using Parameter = std::function<bool(const std::string&)>;
    // An event of the playing clip was passed; `name` is its operation.
    using Event = std::function<void(const std::string& name)>;

    ClipStateMachine(const AnimatorController& table, ModelInstance& model);
    ~ClipStateMachine();

    // One animation step of `dt` scaled seconds (times the animator's
    // speed): at most one transition, the clips' time, the pose.
    void Step(float dt, const Parameter& parameter, const Event& event);

    // How fast the animated object moves over the ground now (units per
    // second): the pace of states with a stride.
    void SetGroundSpeed(float unitsPerSecond) { groundSpeed_ = unitsPerSecond; }

    const std::string& stateName() const;
    float stateTime() const
    {
        return current_.time;
    }                         // s into the state's clip (a once clip holds at its end)
    float fadeWeight() const; // 1 once the cross-fade has ended
    const AnimatorController& table() const { return table_; }

private:
    struct Playing {
        int state = -1;
        const AnimationClip* clip = nullptr;
        float time = 0;
        bool ended = false; // a whole pass played
        bool fresh = true;  // nothing played yet: events at time 0 are still ahead
    };
    void Enter(int state, float fade);
    // Times its clip's own pace that a playing state plays at now.
    float Pace(const Playing& p) const;
    const AnimationClip* ClipOf(int state);
    void Advance(Playing& p, float dt, const Event* event);
    void Pose();

    const AnimatorController& table_;
    Ref<ModelInstance> model_;
    const Model* loaded_ = nullptr;
    Playing current_, previous_;
    float fade_ = 0, fadeLength_ = 0;   // s into the cross-fade, and its length
    float groundSpeed_ = 0;             // units per second
    std::vector<bool> missingReported_; // by state: its clip is not in the model, already logged
    // Scratch for the blend, by node index.
    struct NodePose;
    std::vector<NodePose> from_, to_;
    std::vector<unsigned char> touched_; // parts a clip sets this step
    std::vector<unsigned char> posed_;   // parts the last step set
};

} // namespace patrol
