#pragma once
// The animation step of the frame (step 7): advances every enabled clip
// animation, then runs every enabled animator's state step and IK pass, in
// the order they were enabled. Animators and animations enrol themselves
// while enabled; the first one to do so adds this system to its engine.
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"

#include <vector>

namespace patrol {

class Animation;
class Animator;
class Engine;

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    // The engine's animation system, added on first use.
    static AnimationSystem& Of(Engine& engine);

    void Enrol(Animator& a);
    void Enrol(Animation& a);
    void Leave(const Animator& a);
    void Leave(const Animation& a);

    void Animate() override;

private:
    Engine& engine_;
    // Left entries read null and are swept after the pass, so enrolling or
    // leaving from inside OnAnimatorIK is safe.
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

} // namespace patrol
