#pragma once
// One live particle of a particle system, in world space.
#include "platform/core/vec3.h"

namespace patrol {

struct Particle {
    Vec3 position;
    Vec3 velocity;      // units/s
    float age = 0;      // s since emission
    float lifetime = 0; // s; the particle dies when its age reaches it
};

} // namespace patrol
