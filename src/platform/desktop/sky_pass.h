#pragma once
// The sky behind the world: from a pale haze at the horizon (the fog's own
// colour, so that far things melt into it) up to a deeper zenith, with a
// bright disc and a glow where the sun stands. One triangle over the
// screen at the far plane, drawn after the opaque world so that only the
// pixels nothing covers are shaded.
#include "platform/render/matrix4x4.h"

#include <string>

namespace patrol {

// Linear light. The horizon takes the fog's colour from the frame's block.
struct SkyColors {
    float zenith[3];  // straight up
    float sun[3];     // the sun's light, for its disc and glow
    float towards[3]; // unit vector from the world to the sun
};

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass(); // with the context of Init still current
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Init(std::string& error);
    // Into the bound framebuffer, behind what its depth buffer holds; the
    // frame's block bound.
    void Draw(const Matrix4x4& inverseViewProjection, const SkyColors& colors);

private:
    unsigned program_ = 0, vao_ = 0;
    int uniforms_[4] = {};
};

} // namespace patrol
