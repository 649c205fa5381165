/*
 * Paints the sky by turning each pixel into a world direction and colouring it by height and by
 * nearness to the sun. Init compiles the program and looks up its uniforms; Draw needs that
 * program, the frame's block for the camera and fog, and a depth buffer already holding the world.
 */
#include "platform/desktop/sky_pass.h"

#include "platform/desktop/gl_program.h"
#include "platform/desktop/world_shaders.h"

#include <epoxy/gl.h>
#include <string>

namespace patrol {
namespace {

// The far plane's points are linear across the screen for both kinds of
// camera, so the direction to them can be worked out at the triangle's
// corners and interpolated.
const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCamera.xyz;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root lifts the blend quickly off the horizon: at d.y = 0.25 it is already halfway to
// the zenith. Below the horizon the fog's colour stays. The disc is full within about 1.4 degrees
// of the sun's centre and gone by 2.0.
const char* kFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uSun;
uniform vec3 uTowardsSun;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 color = mix(uFog.rgb, uZenith, sqrt(up)); // the horizon in the fog's colour
    float facing = max(dot(d, uTowardsSun), 0.0);
    color += uSun * (0.35 * pow(facing, 12.0) + 3.0 * smoothstep(0.9994, 0.9997, facing));
    fragColor = vec4(EncodeForScreen(color), 1.0);
}
)";

// The order is that of uniforms_, which Draw addresses by number.
const char* kNames[] = {"uInverseViewProjection", "uZenith", "uSun", "uTowardsSun"};

} // namespace

SkyPass::~SkyPass()
{
    if (program_ != 0) glDeleteProgram(program_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::Init(std::string& error)
{
    // The shading functions for EncodeForScreen.
    const std::string fragment = std::string(kFrameBlock) + kShading + kFragment;
    program_ = CompileProgram((std::string(kFrameBlock) + kVertex).c_str(), fragment.c_str(), error);
    if (program_ == 0) return false;
    for (int i = 0; i < 4; ++i) uniforms_[i] = glGetUniformLocation(program_, kNames[i]);
    BindProgramSlots(program_);
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::Draw(const Matrix4x4& inverseViewProjection, const SkyColors& colors)
{
    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_[0], 1, GL_FALSE, inverseViewProjection.m.data());
    glUniform3fv(uniforms_[1], 1, colors.zenith);
    glUniform3fv(uniforms_[2], 1, colors.sun);
    glUniform3fv(uniforms_[3], 1, colors.towards);
    glDepthMask(GL_FALSE);
    // The sky lies at depth 1, equal to a cleared buffer, so a strict less-than would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), which cover the screen without a
    // vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace patrol
