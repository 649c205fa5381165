#pragma once
// How fast an object moves over the ground, worked out from where it is
// each frame (traffic and horses are moved by paths and physics alike), and
// smoothed over about a fifth of a second so a frame's jitter (a frame
// with no physics step, one with two) is neither heard nor seen in a gait.
#include "platform/core/vec3.h"

namespace patrol {

class GroundSpeed {
public:
    // The object's place now and the frame's time; the smoothed speed in units per second.
    float Update(Vec3 position, float deltaTime);
    float value() const { return speed_; }

private:
    Vec3 last_;
    bool started_ = false;
    float speed_ = 0;
};

} // namespace patrol
