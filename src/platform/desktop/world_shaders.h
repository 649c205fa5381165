#pragma once
// The GLSL of the world's shapes: a vertex shader that places a group's
// objects from the frame's uniform block, the lit fragment shader (sun with
// its shadow, sky and ground ambient, the lamps of the pixel's screen tile,
// fog) and the empty one the shadow casters are drawn with. Defines chosen
// at compile time make the variants: FLAT_FACED (normals worked out per
// pixel) and OBJECT_VECTORS (the block's length).
//
// Light is added up in linear light and encoded for the screen as each
// pixel is written (the window's framebuffer is plain 8-bit); only the
// blending of see-through things happens on the encoded values.
namespace patrol {

extern const char* const kWorldVertexShader;
extern const char* const kWorldFragmentShader;
extern const char* const kDepthFragmentShader;
// EncodeForScreen(vec3 linear), from linear light to the screen's sRGB:
// the last step of every shader that draws the world, put before its
// fragment source.
extern const char* const kEncodeForScreen;

// The uniforms both world programs read, by these names, in this order.
enum WorldUniform {
    uViewProjection,
    uShadowMatrix,
    uShadowMap,
    uShadowTexel,
    uShadowReach,
    uSunDirection,
    uSunColor,
    uSkyAmbient,
    uGroundAmbient,
    uCamera,
    uFogColor,
    uFogDensity,
    uUnlit,
    uLightPosition,
    uLightColor,
    uLightTiles,
    uTileSize,
    uFirst,
    uCopies,
    kWorldUniformCount
};
extern const char* const kWorldUniformNames[kWorldUniformCount];

} // namespace patrol
