#pragma once
// A subsystem that plugs into fixed moments of the frame: scene loading,
// input, physics, animation. The engine calls its systems in the order they
// were added.
namespace patrol {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 1: apply a requested scene load.
    virtual void ApplyPendingLoad() {}
    // Step 2: this frame's key and button edges and axes.
    virtual void PollInput() {}
    // Step 4, once per fixed step after FixedUpdate: step the world and
    // deliver its contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    // Step 7: animator state and the IK pass.
    virtual void Animate() {}
    // Step 10, after destroyed objects are freed.
    virtual void EndFrame() {}
};

} // namespace patrol
