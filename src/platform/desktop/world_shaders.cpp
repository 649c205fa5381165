#include "platform/desktop/world_shaders.h"

namespace patrol {

const char* const kWorldVertexShader = R"(
layout(location = 0) in vec3 aPosition;
#ifndef FLAT_FACED
layout(location = 1) in vec3 aNormal;
#endif
layout(location = 2) in float aCopy; // which of the group's objects the vertex is of
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix; // world to the shadow map's texture coordinates and depth, 0..1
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
    gl_Position = uViewProjection * world;
}
)";

const char* const kWorldFragmentShader = R"(
in vec3 vWorld;
in vec3 vShadow;
#ifndef FLAT_FACED
in vec3 vNormal;
#endif
flat in vec4 vColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one texel of the map, in its texture coordinates
uniform float uShadowReach;   // world units from the camera where the shadows have faded out
uniform vec3 uSunDirection;   // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;     // light from the sky onto faces turned up
uniform vec3 uGroundAmbient;  // light bounced off the ground onto faces turned down
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uUnlit;
uniform vec4 uLightPosition[16];
uniform vec4 uLightColor[16];
uniform highp usampler2D uLightTiles; // per screen tile, a bit for each lamp that can reach it
uniform int uTileSize;
out vec4 fragColor;

// How much sun reaches the pixel: four lookups a texel either way, each
// answered by the sampler comparing the four nearest texels and blending
// the answers, so an edge runs soft over three texels instead of in steps.
float Sunlit(float distance) {
    if (any(greaterThan(abs(vShadow - 0.5), vec3(0.5)))) return 1.0;
    float d = vShadow.z - 0.0002;
    float o = uShadowTexel;
    float lit = 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-o, -o), d))
                      + texture(uShadowMap, vec3(vShadow.xy + vec2(o, -o), d))
                      + texture(uShadowMap, vec3(vShadow.xy + vec2(-o, o), d))
                      + texture(uShadowMap, vec3(vShadow.xy + vec2(o, o), d)));
    // Fade out towards the map's reach rather than end on a line.
    return mix(lit, 1.0, clamp((distance / uShadowReach - 0.75) * 4.0, 0.0, 1.0));
}

void main() {
    vec3 toCamera = uCamera - vWorld;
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
    if (uUnlit == 0) {
        vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        float facing = dot(n, -uSunDirection);
        if (facing > 0.0) light += uSunColor * (facing * Sunlit(distance));
        // Only the lamps of this pixel's tile, lowest bit first; a pixel
        // no lamp reaches skips the loop.
        uint lamps = texelFetch(uLightTiles, ivec2(gl_FragCoord.xy) / uTileSize, 0).r;
        while (lamps != 0u) {
            uint lowest = lamps & (~lamps + 1u);
            lamps ^= lowest;
            int i = int(log2(float(lowest)) + 0.5);
            vec3 l = uLightPosition[i].xyz - vWorld;
            float d = length(l);
            float fall = clamp(1.0 - d / uLightPosition[i].w, 0.0, 1.0);
            light += uLightColor[i].rgb * fall * fall * max(dot(n, l / max(d, 1e-4)), 0.2);
        }
        color *= light;
    }
    float fog = exp(-pow(uFogDensity * distance, 2.0));
    fragColor = vec4(EncodeForScreen(mix(uFogColor, color, fog)), vColor.a);
}
)";

const char* const kEncodeForScreen = R"(
// Linear light to the screen's sRGB encoding, the last step of every
// shader that draws the world.
vec3 EncodeForScreen(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
)";

const char* const kDepthFragmentShader = R"(
void main() {}
)";

const char* const kWorldUniformNames[kWorldUniformCount] = {
    "uViewProjection", "uShadowMatrix", "uShadowMap",  "uShadowTexel",   "uShadowReach",
    "uSunDirection",   "uSunColor",     "uSkyAmbient", "uGroundAmbient", "uCamera",
    "uFogColor",       "uFogDensity",   "uUnlit",      "uLightPosition", "uLightColor",
    "uLightTiles",     "uTileSize",     "uFirst",      "uCopies"};

} // namespace patrol
