#pragma once
// The sun's shadow map: a square depth texture the casters are drawn into
// from the sun's side, read back with depth comparison and linear
// filtering, so each lookup already blends four texels' answers into a
// soft edge.
#include <string>

namespace patrol {

class ShadowMap {
public:
    static constexpr int kSize = 2048; // texels along a side

    ShadowMap() = default;
    ~ShadowMap(); // with the context of Init still current
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Init(std::string& error);
    // Binds the map's framebuffer, cleared to the farthest depth.
    void Begin();
    unsigned texture() const { return depth_; }

private:
    unsigned framebuffer_ = 0, depth_ = 0;
};

} // namespace patrol
