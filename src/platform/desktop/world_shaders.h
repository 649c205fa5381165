#pragma once
// The GLSL the world is drawn with. Every lit program reads the frame's
// light from one uniform block (Frame: the camera, the sun and its shadow
// map, sky and ground ambient, the lamps, the fog) and shades with the same
// functions, so shapes, models and sprites sit in one light.
//
// Light is added up in linear light and encoded for the screen as each
// pixel is written (the window's framebuffer is plain 8-bit); only the
// blending of see-through things happens on the encoded values.
//
// Variants are made by defines at compile time: for the shapes FLAT_FACED
// (normals worked out per pixel) and OBJECT_VECTORS (the objects block's
// length); for models SKINNED (joint matrices from the Joints block,
// MAX_JOINTS long) and MASK (pixels under the alpha cutoff are cut out);
// CASTER for the shadow map's depth-only programs.
namespace patrol {

// The frame block and the shading functions, put before the sources below.
extern const char* const kFrameBlock;
extern const char* const kShading;

extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kModelVertexShader;
extern const char* const kModelFragmentShader;
// Casters write depth only; a model's cut-out parts are cut from its shadow too.
extern const char* const kDepthFragmentShader;
extern const char* const kModelDepthFragmentShader;

// The frame block as std140 lays it out.
struct FrameBlock {
    float viewProjection[16];
    float sunViewProjection[16];
    float shadowMatrix[16]; // world to the shadow map's texture coordinates and depth, 0..1
    float sunDirection[4];  // the way the sunlight travels
    float sunColor[4];
    float skyAmbient[4];    // light from the sky onto faces turned up
    float groundAmbient[4]; // light bounced off the ground onto faces turned down
    float camera[4];
    float fog[4];    // rgb: the fog's colour; a: its density per world unit
    float shadow[4]; // x: one texel of the map in its texture coordinates; y: where shadows have faded out
    float lightPosition[16][4]; // xyz, range
    float lightColor[16][4];
};

// Where the blocks are bound.
enum BlockBinding { kObjectsBinding = 0, kFrameBinding = 1, kJointsBinding = 2 };
// Texture units: the lamps' screen tiles, the shadow map, a model's base colour.
enum TextureUnit { kLightTilesUnit = 0, kShadowUnit = 1, kBaseColorUnit = 2 };

// Binds the program's blocks and samplers to their places.
void BindProgramSlots(unsigned program);

} // namespace patrol
