#pragma once
// Draws the particle systems as soft round sprites facing the camera, each
// particle sized and coloured along its life by its system's start and end
// values. Systems that add their light (fire, flashes, explosions) are
// drawn after everything see-through, in any order; the others (smoke,
// dust, water) are laid over what is behind them, farthest particle first,
// one system at a time so that they sort with the other see-through things.
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

class ParticleSystem;

class ParticleSprites {
public:
    static constexpr int kMaxSprites = 8192; // a frame's particles past these are not drawn

    ParticleSprites() = default;
    ~ParticleSprites(); // with the context of Init still current
    ParticleSprites(const ParticleSprites&) = delete;
    ParticleSprites& operator=(const ParticleSprites&) = delete;

    bool Init(std::string& error);
    void Clear();
    // An enabled system on an active object, seen from `camera` looking along `forward`.
    void Add(const ParticleSystem& system, Vec3 camera, Vec3 forward);
    // The laid-over systems to sort with the rest: how far each is.
    int layeredCount() const { return static_cast<int>(layered_.size()); }
    float LayeredDistance(int i) const { return layered_[static_cast<std::size_t>(i)].distance; }

    // The sprites into their buffer; `right` and `up` are the camera's axes.
    void Upload(Vec3 right, Vec3 up);
    // With blending on: one laid-over system, or every adding one.
    // Each returns the triangles drawn (0: nothing drawn).
    int DrawLayered(int i);
    int DrawAdditive();
    // One sprite drawn each way, so that a driver compiling shader variants
    // on first use does it now rather than at the first explosion. With the
    // frame's block bound and blending on.
    void WarmUp();

private:
    struct Vertex {
        float centre[3];
        float corner[2];
        float size;
        float color[4];
    };
    struct Range {
        float distance = 0;
        int first = 0, count = 0; // sprites
    };
    int Draw(const Range& r, bool additive);

    unsigned program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0;
    int rightUniform_ = -1, upUniform_ = -1, additiveUniform_ = -1;
    std::vector<Vertex> buffer_; // four corners a sprite
    std::vector<Range> layered_;
    Range additive_;
    struct Sprite {
        Vec3 at;
        float depth, size;
        float color[4];
    };
    std::vector<Sprite> scratch_;
    std::vector<Vertex> additiveBuffer_;
};

} // namespace patrol
