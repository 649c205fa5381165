#include "platform/anim/ground_speed.h"

#include <algorithm>

namespace patrol {

namespace {

constexpr float kSmoothing = 0.2f; // s
constexpr float kTeleport = 60.0f; // units per second past which a move is a jump cut, not motion

} // namespace

float GroundSpeed::Update(Vec3 position, float deltaTime)
{
    if (deltaTime <= 0) return speed_;
    Vec3 step = position - last_;
    step.y = 0;
    const float now = started_ ? step.magnitude() / deltaTime : 0.0f;
    last_ = position;
    started_ = true;
    if (now < kTeleport) speed_ += (now - speed_) * std::min(1.0f, deltaTime / kSmoothing);
    return speed_;
}

} // namespace patrol
