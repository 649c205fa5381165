#include "platform/core/clock.h"

#include <algorithm>

namespace patrol {

void Clock::BeginFrame(double measuredSeconds)
{
    ++frameCount_;
    double scaledDelta;
    if (measuredSeconds < 0 && !measured_) {
        // Fixed rate: every time is an exact product of integer counts.
        unscaledDelta_ = 1.0f / static_cast<float>(fps_);
        unscaledTime_ = static_cast<double>(frameCount_) / fps_;
        double before = time_;
        time_ = scaledBase_ + static_cast<double>(frameCount_ - scaleSinceFrame_) * timeScale_ / fps_;
        scaledDelta = time_ - before;
    } else {
        measured_ = true;
        double dt = std::clamp(measuredSeconds, 0.0, 0.25);
        unscaledDelta_ = static_cast<float>(dt);
        unscaledTime_ += dt;
        scaledDelta = dt * timeScale_;
        time_ += scaledDelta;
    }
    frameScaledDelta_ = scaledDelta;
}

void Clock::SetTimeScale(float scale)
{
    scale = std::max(scale, 0.0f);
    scaledBase_ = time_;
    scaleSinceFrame_ = frameCount_;
    timeScale_ = scale;
}

int Clock::TakeFixedSteps()
{
    // The accumulator takes the frame's scaled time as the scale stands when
    // the fixed steps begin, so a pause set in the previous frame stops them.
    fixedAccumulator_ += static_cast<double>(unscaledDelta_) * timeScale_;
    int steps = 0;
    const double step = fixedDeltaTime;
    while (fixedAccumulator_ + 1e-9 >= step && steps < maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
    }
    if (steps == maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
    return steps;
}

} // namespace patrol
