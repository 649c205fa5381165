#pragma once
// Draws the loaded scenes' world into framebuffer 0 through the drawing
// camera (Camera::Drawing, or a default view when there is none): every
// renderer as its shape in its material colour, lit by one sun that casts
// shadows, light from the sky above and the ground below, and the point
// lights that are on; the ground of each GroundPlane; sprites as quads,
// particles as soft sprites (see ParticleSprites), models' meshes (see
// ModelPass), line renderers as thin boxes along their
// segments; lights as glows; a sky graded from the camera's background
// colour, with distance fog of its horizon's colour. Colours are lit in
// linear light and encoded for the screen as they are written.
//
// Draw calls are batched: every object of a shape goes into one instanced
// call (opaque, then see-through, then glows), with its matrix and colour
// read from one buffer of the frame's objects, so the cost of a frame grows
// with the objects' data, not with a draw call each. Small shapes are drawn
// a group of objects per instance, since the software renderer pays for
// every instance; closed opaque shapes have their back faces culled; and
// each pixel is lit only by the lamps that can reach its screen tile.
// What lies wholly outside the camera's view is left out of the picture,
// and out of the shadow map too unless it stands in the sun's box, where
// its shadow may still fall into the view. Cameras with a viewport of part
// of the screen (a map) draw afterwards into their rectangle, over the
// picture: only what they are for, without shadows, lamps or sky.
#include "platform/desktop/light_tiles.h"
#include "platform/desktop/model_pass.h"
#include "platform/desktop/particle_sprites.h"
#include "platform/desktop/shadow_map.h"
#include "platform/desktop/sky_pass.h"
#include "platform/desktop/view_volume.h"
#include "platform/desktop/world_shaders.h"
#include "platform/render/matrix4x4.h"

#include <array>
#include <string>
#include <vector>

namespace patrol {

class Camera;

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer(); // with the context of Init still current
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The sun's shadows; without them nothing is drawn from the sun's side
    // and every pixel counts as sunlit.
    bool shadows = true;

    // Needs a current OpenGL 3.3 context. False with `error` on failure.
    bool Init(std::string& error);
    // One frame of the world into a `width` × `height` pixel framebuffer.
    void Render(int width, int height);

    // What the last frame cost the GPU, the shadow map's casters included.
    struct Stats {
        int drawCalls = 0;
        int instances = 0; // objects drawn in the picture (not counting their shadows)
        int triangles = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    // An object's model matrix, column by column, with its colour (r, g,
    // b, a) in place of the bottom row, which is 0 0 0 1 for every TRS matrix.
    struct Instance {
        std::array<float, 16> model;
    };
    struct ShapeBuffers {
        unsigned vao = 0, vertices = 0, indices = 0;
        bool flat = false;      // drawn by the flat-faced shapes' program
        int copies = 1;         // of the mesh in one group
        int indicesPerCopy = 0; // three per triangle
    };
    // Receivers are opaque but cast no shadow (the ground); casters are
    // opaque things out of the picture whose shadows may fall into it.
    enum Pass { Opaque, Receiver, SeeThrough, Glow, Caster, PassCount };

    // `nearMargin`: how far from the eye the near plane reaches (world units).
    // What lies outside both `view` and `casters` is left out of the frame.
    // `map`: for a map camera (Camera::mapView), only the ground, flat shapes and map icons.
    void Collect(Vec3 cameraPosition, Vec3 cameraForward, float nearMargin, const ViewVolume& view,
                 const ViewVolume& casters, bool map = false);
    // A camera with a viewport of part of the screen, into its rectangle,
    // lit by the frame's sun and sky (`frame`, the picture's own block).
    void DrawInset(const Camera& camera, FrameBlock frame, int width, int height);
    // The sun's direction and colour for the frame, from the scene's sun.
    void FindSun();
    // Draws with every program in every state once, at the first frame, so
    // that a driver compiling shader variants on first use (the software
    // renderer does) does not stall the frame where a new effect shows.
    void WarmUp(int width, int height);
    bool warmedUp_ = false;
    // The see-through things that sort one by one, farthest first.
    void DrawSorted(ModelPass::Counts& counts);
    // `casters`: into the shadow map, depth only.
    void DrawPass(Pass pass, bool casters = false);
    // The frame's objects into the instance buffer, each batch's first noted.
    void UploadInstances();
    // The lamps' screen tiles, for the shader, on texture unit 0.
    void UploadLightTiles(const Matrix4x4& viewProjection, int width, int height);

    // The program for shapes with normals per vertex, then the one for
    // flat-faced shapes, whose normals are worked out per pixel; and the
    // same two writing depth only, for the shadow map.
    unsigned programs_[2] = {};
    unsigned depthPrograms_[2] = {};
    std::vector<ShapeBuffers> shapes_;
    // Per pass, per shape: first the closed shapes drawn front faces only,
    // then those drawn from both sides.
    std::vector<std::vector<Instance>> batches_[PassCount];
    std::vector<int> firsts_[PassCount]; // each batch's place in the instance buffer
    unsigned instanceBuffer_ = 0;        // read by the shaders as a uniform block
    int blockObjects_ = 0;               // objects one bound block holds
    int alignObjects_ = 1;               // a bound block starts on a multiple of these
    // Objects one draw reads from its block, wherever the block had to start.
    int ChunkObjects() const { return blockObjects_ - (alignObjects_ - 1); }
    struct PointLight {
        float position[4]; // xyz, range
        float color[4];    // rgb × intensity
        float distance;    // from the camera, for choosing the nearest
    };
    std::vector<PointLight> lights_;
    std::vector<LightTiles::Sphere> spheres_;
    LightTiles tiles_;
    unsigned lightTiles_ = 0; // R32UI texture, a texel per tile
    int tileColumns_ = 0, tileRows_ = 0;
    float sunDirection_[3] = {0.35f, -0.8f, 0.45f};
    float sunColor_[3] = {0.85f, 0.82f, 0.75f};
    Stats stats_;
    // Where the uniforms set per draw are, for the picture's programs and
    // the casters', each flat-faced or not.
    struct DrawUniforms {
        int first = -1, copies = -1, unlit = -1;
    };
    DrawUniforms drawUniforms_[2][2];
    unsigned frameBuffer_ = 0; // the frame's light, read by every program as a uniform block
    ModelPass models_;
    ParticleSprites sprites_;
    struct SeeThroughItem {
        float distance;
        bool sprites; // a particle system, else a model's blended part
        int index;
    };
    std::vector<SeeThroughItem> sorted_;
    ShadowMap shadow_;
    SkyPass sky_;
};

} // namespace patrol
