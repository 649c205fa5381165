/*
 * Holds the GLSL pieces the world is drawn with, and ties a linked program's blocks and samplers
 * to fixed slots. kFrameBlock and kShading have no main of their own: they go in front of a stage
 * that uses their names, the frame block first because the shading reads it. The vertex shaders
 * place a vertex in the world and in the shadow map, and the colour fragment shaders light, fog
 * and encode it. The depth fragment shaders serve passes that write no colour.
 */
#include "platform/desktop/world_shaders.h"

#include "platform/desktop/light_tiles.h"

#include <epoxy/gl.h>

namespace patrol {

// Under std140 these matrices and vectors pack without gaps: 192 bytes of matrices, 112 of single
// vectors and 512 for the lamps, 816 in all. The buffer filled on the C++ side must keep this
// order and size. Some fourth components carry data: uFog.a is the fog's density and a lamp
// position's w its range. uShadow holds the lookup offset in x and the shadows' reach in y.
const char* const kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProjection;
    mat4 uSunViewProjection;
    mat4 uShadowMatrix;
    vec4 uSunDirection;
    vec4 uSunColor;
    vec4 uSkyAmbient;
    vec4 uGroundAmbient;
    vec4 uCamera;
    vec4 uFog;
    vec4 uShadow;
    vec4 uLightPosition[16];
    vec4 uLightColor[16];
};
// Where a world point lands on the screen, or in the shadow map when
// drawing the casters.
vec4 Project(vec4 world) {
#ifdef CASTER
    return uSunViewProjection * world;
#else
    return uViewProjection * world;
#endif
}
)";

// Shadow coordinates must arrive scaled to 0..1; anything outside counts as lit. The small depth
// offset keeps a surface from shadowing itself. Shadows hold full strength to half their reach,
// then fade: at three quarters they are half gone. A reach of zero returns before the division.
// For a lamp mask of binary 1010 the loop takes lamp 1, then lamp 3; adding 0.5 absorbs log2's
// rounding before the cut to int. Bits must stay below 16, the size of the lamp arrays. At half
// its range a lamp gives a quarter of its light, and faces turned away still get a fifth of that.
const char* const kShading = R"(
uniform sampler2DShadow uShadowMap;
uniform highp usampler2D uLightTiles; // per screen tile, a bit for each lamp that can reach it
uniform int uTileSize;

// How much sun reaches a point. Near the camera: four lookups a texel
// either way, each answered by the sampler comparing the four nearest
// texels and blending the answers, so an edge runs soft over three texels
// instead of in steps. Farther off, where a texel covers a pixel or less,
// the one lookup under the point (three fewer for most of the street).
float Sunlit(vec3 shadow, float distance) {
    if (distance >= uShadow.y || any(greaterThan(abs(shadow - 0.5), vec3(0.5)))) return 1.0;
    float d = shadow.z - 0.0002;
    float lit;
    if (distance < 0.3 * uShadow.y) {
        float o = uShadow.x;
        lit = 0.25 * (texture(uShadowMap, vec3(shadow.xy + vec2(-o, -o), d))
                    + texture(uShadowMap, vec3(shadow.xy + vec2(o, -o), d))
                    + texture(uShadowMap, vec3(shadow.xy + vec2(-o, o), d))
                    + texture(uShadowMap, vec3(shadow.xy + vec2(o, o), d)));
    } else {
        lit = texture(uShadowMap, vec3(shadow.xy, d));
    }
    // Fade out towards the map's reach rather than end on a line.
    return mix(lit, 1.0, clamp((distance / uShadow.y - 0.5) * 2.0, 0.0, 1.0));
}

// The light falling on a point of normal n (turned towards the camera).
vec3 LightAt(vec3 world, vec3 n, vec3 shadow, float distance) {
    vec3 light = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
    float facing = dot(n, -uSunDirection.xyz);
    if (facing > 0.0) light += uSunColor.rgb * (facing * Sunlit(shadow, distance));
    // Only the lamps of this pixel's tile, lowest bit first; a pixel no
    // lamp reaches skips the loop.
    uint lamps = texelFetch(uLightTiles, ivec2(gl_FragCoord.xy) / uTileSize, 0).r;
    while (lamps != 0u) {
        uint lowest = lamps & (~lamps + 1u);
        lamps ^= lowest;
        int i = int(log2(float(lowest)) + 0.5);
        vec3 l = uLightPosition[i].xyz - world;
        float d = length(l);
        float fall = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
        light += uLightColor[i].rgb * fall * fall * max(dot(n, l / max(d, 1e-4)), 0.2);
    }
    return light;
}

// Linear light to the screen's sRGB encoding.
vec3 EncodeForScreen(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

// The fogged, encoded colour of a pixel `distance` from the camera.
vec4 Finish(vec3 color, float alpha, float distance) {
    float fog = exp(-pow(uFog.a * distance, 2.0));
    return vec4(EncodeForScreen(mix(uFog.rgb, color, fog)), alpha);
}
)";

// With uFirst 10, uCopies 8, instance 2 and aCopy 3, the vertex belongs to object 29, whose
// vectors start at 116. Dividing the normal by the squared column lengths and then applying the
// matrix leaves the inverse scale: with x scaled by 2, the normal's x is divided by 4 and doubled,
// so halved. The floor of 1e-8 avoids dividing by zero for an object scaled flat. Both stages need
// the same FLAT_FACED setting, or the fragment shader would read a vNormal nobody writes.
const char* const kWorldVertexShader = R"(
layout(location = 0) in vec3 aPosition;
#ifndef FLAT_FACED
layout(location = 1) in vec3 aNormal;
#endif
layout(location = 2) in float aCopy; // which of the group's objects the vertex is of
// Four vectors an object: the model matrix's columns, whose last row
// (always 0 0 0 1 for a placed object) carries the colour instead. A block
// of uniforms rather than a texture: the software renderer reads it as
// plain memory, where every texel fetch would go through its sampler.
layout(std140) uniform Objects {
    vec4 uObjects[OBJECT_VECTORS];
};
uniform int uFirst;               // the first object of this draw, in the bound block
uniform int uCopies;              // objects a group draws
out vec3 vWorld;
out vec3 vShadow;
#ifndef FLAT_FACED
out vec3 vNormal;
#endif
flat out vec4 vColor; // one colour an object: nothing to interpolate
void main() {
    int at = (uFirst + gl_InstanceID * uCopies + int(aCopy)) * 4;
    vec4 c0 = uObjects[at];
    vec4 c1 = uObjects[at + 1];
    vec4 c2 = uObjects[at + 2];
    vec4 c3 = uObjects[at + 3];
    vec4 aModel0 = vec4(c0.xyz, 0.0), aModel1 = vec4(c1.xyz, 0.0), aModel2 = vec4(c2.xyz, 0.0);
    vec4 aModel3 = vec4(c3.xyz, 1.0);
    vec4 aColor = vec4(c0.w, c1.w, c2.w, c3.w);
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifndef FLAT_FACED
    // Rotation times inverse scale: the normal matrix of a TRS matrix.
    vec3 s = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(s, vec3(1e-8)));
#endif
    vWorld = world.xyz;
    vShadow = (uShadowMatrix * world).xyz;
    vColor = aColor;
    gl_Position = Project(world);
}
)";

// The derivative normal may come out pointing either way, and the flip towards the camera settles
// it. Unlit objects skip only the lighting; they are still fogged and encoded.
const char* const kWorldFragmentShader = R"(
in vec3 vWorld;
in vec3 vShadow;
#ifndef FLAT_FACED
in vec3 vNormal;
#endif
flat in vec4 vColor;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec3 toCamera = uCamera.xyz - vWorld;
    float distance = length(toCamera);
#ifdef FLAT_FACED
    // A flat face's normal, from how its world position runs across the
    // screen: exact for any scale, and no normal to carry per vertex.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
#else
    vec3 n = normalize(vNormal);
#endif
    if (dot(n, toCamera) < 0.0) n = -n; // both sides of a face are lit alike
    vec3 color = vColor.rgb;
    if (uUnlit == 0) color *= LightAt(vWorld, n, vShadow, distance);
    fragColor = Finish(color, vColor.a, distance);
}
)";

// A skinned draw takes its matrices from the joints and one colour from uBaseColor; otherwise each
// instance reads its own object, so uFirst 5 and instance 2 give object 7, vectors 28 to 31. The
// joint weights are used as given and must sum to one, or the vertex is scaled towards or away
// from the origin. aJoints is an integer attribute and has to be fed through
// glVertexAttribIPointer.
const char* const kModelVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef SKINNED
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
// Each joint's bone-to-world matrix times its inverse bind matrix.
layout(std140) uniform Joints {
    mat4 uJoints[MAX_JOINTS];
};
uniform vec4 uBaseColor;
#else
// As for the shapes: an object's matrix, its colour in the last row.
layout(std140) uniform Objects {
    vec4 uObjects[OBJECT_VECTORS];
};
uniform int uFirst;
#endif
out vec3 vWorld;
out vec3 vShadow;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef SKINNED
    // Bind space to world space, the joints blended by their weights.
    mat4 skin = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y]
              + aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w];
    vec4 world = skin * vec4(aPosition, 1.0);
    vNormal = mat3(skin) * aNormal;
    vColor = aColor * uBaseColor;
#else
    int at = (uFirst + gl_InstanceID) * 4;
    vec4 c0 = uObjects[at], c1 = uObjects[at + 1], c2 = uObjects[at + 2], c3 = uObjects[at + 3];
    mat4 model = mat4(vec4(c0.xyz, 0.0), vec4(c1.xyz, 0.0), vec4(c2.xyz, 0.0), vec4(c3.xyz, 1.0));
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 s = vec3(dot(c0.xyz, c0.xyz), dot(c1.xyz, c1.xyz), dot(c2.xyz, c2.xyz));
    vNormal = mat3(model) * (aNormal / max(s, vec3(1e-8)));
    vColor = aColor * vec4(c0.w, c1.w, c2.w, c3.w);
#endif
    vWorld = world.xyz;
    vShadow = (uShadowMatrix * world).xyz;
    vUv = aUv;
    gl_Position = Project(world);
}
)";

// The cutoff tests the combined alpha: 0.5 from the colour times 0.8 from the texture is 0.4,
// dropped at a cutoff of 0.5. It runs before the lighting, so a dropped pixel costs none. The
// emissive light is added before Finish and so fades into the fog too.
const char* const kModelFragmentShader = R"(
in vec3 vWorld;
in vec3 vShadow;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uBaseColorTexture; // sRGB, read as linear; white where the material has none
uniform vec3 uEmissive;              // linear, added unlit
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uBaseColorTexture, vUv);
#ifdef MASK
    if (base.a < uAlphaCutoff) discard;
#endif
    vec3 toCamera = uCamera.xyz - vWorld;
    float distance = length(toCamera);
    vec3 n = normalize(vNormal);
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 color = base.rgb * LightAt(vWorld, n, vShadow, distance) + uEmissive;
    fragColor = Finish(color, base.a, distance);
}
)";

// Depth is written by the fixed pipeline, so nothing is left to compute.
const char* const kDepthFragmentShader = R"(
void main() {}
)";

// The alpha test must match kModelFragmentShader's, or a cut-out's shadow would have other holes
// than the picture.
const char* const kModelDepthFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uBaseColorTexture;
uniform float uAlphaCutoff;
void main() {
#ifdef MASK
    if ((vColor * texture(uBaseColorTexture, vUv)).a < uAlphaCutoff) discard;
#endif
}
)";

// Works on a linked program and ends with none in use, so callers must select theirs again before
// setting uniforms or drawing.
void BindProgramSlots(unsigned program)
{
    glUseProgram(program);
    const auto bindBlock = [program](const char* name, GLuint binding) {
        const GLuint index = glGetUniformBlockIndex(program, name);
        // A program without this block yields GL_INVALID_INDEX, and binding that would raise a GL
        // error.
        if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
    };
    bindBlock("Objects", kObjectsBinding);
    bindBlock("Frame", kFrameBinding);
    bindBlock("Joints", kJointsBinding);
    // Samplers of different types may not share a texture unit when drawing, and all start at unit
    // 0. Names the program lacks give location -1, which glUniform1i ignores.
    glUniform1i(glGetUniformLocation(program, "uLightTiles"), kLightTilesUnit);
    glUniform1i(glGetUniformLocation(program, "uShadowMap"), kShadowUnit);
    glUniform1i(glGetUniformLocation(program, "uBaseColorTexture"), kBaseColorUnit);
    // The shader divides pixel positions by this, so it has to be the size the tiles were built
    // with.
    glUniform1i(glGetUniformLocation(program, "uTileSize"), LightTiles::kTileSize);
    glUseProgram(0);
}

} // namespace patrol
