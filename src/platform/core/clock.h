#pragma once
// The game clock. Headless it counts whole frames at a fixed rate and derives
// every time from integer counts (10,800 frames at 60 fps read exactly
// 180 s); the window build feeds it measured frame durations instead.
#include <cstdint>

namespace patrol {

class Clock {
public:
    explicit Clock(int framesPerSecond = 60) : fps_(framesPerSecond) {}

    // Starts a new frame. `measuredSeconds` < 0 means the fixed-rate clock.
    void BeginFrame(double measuredSeconds = -1);

    int fps() const { return fps_; }
    std::int64_t frameCount() const { return frameCount_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtime() const { return unscaledTime_; }
    // This frame's duration times the time scale as it stands now; inside a
    // fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : unscaledDelta_ * timeScale_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
    bool inFixedStep() const { return inFixedStep_; }

    // How many fixed steps this frame runs (consumes the accumulated scaled time).
    int TakeFixedSteps();
    void SetInFixedStep(bool v) { inFixedStep_ = v; }

private:
    int fps_;
    std::int64_t frameCount_ = 0;
    double unscaledTime_ = 0;
    double time_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    bool inFixedStep_ = false;
    double fixedAccumulator_ = 0;
    double frameScaledDelta_ = 0;
    // Scaled time as an exact product while the scale stays put.
    double scaledBase_ = 0;
    std::int64_t scaleSinceFrame_ = 0;
    bool measured_ = false;
};

} // namespace patrol
