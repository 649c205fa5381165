/*
 * Turns the live particles of each system into camera-facing quads on the CPU, sends them to the
 * GPU in one buffer and draws them by range. A frame runs in a fixed order: Clear, Add for each
 * system, Upload once, then the draws. Add fills two vertex lists, one per way of blending, and
 * Upload joins them, so ranges are counted in sprites of four vertices from the start of the
 * joined list. The index buffer is built once in Init, as every sprite uses the same pattern.
 */
#include "platform/desktop/particle_sprites.h"

#include "platform/anim/particle_system.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/srgb.h"
#include "platform/desktop/world_shaders.h"

#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>

namespace patrol {
namespace {

// Each corner is pushed out along the camera's axes from the particle's centre; aSize is the full
// width, hence the half. Not compilable alone: uCamera and uViewProjection come from text put in
// front of it.
const char* kVertex = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner; // -1..1 across the sprite
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vDistance;
void main() {
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aSize);
    vCorner = aCorner;
    vColor = aColor;
    vDistance = length(uCamera.xyz - world);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A round spot fading to nothing at its rim. Laid-over sprites take some
// of the sun and the sky's light; adding ones glow on their own, fading
// into the fog with distance rather than turning its colour.
const char* kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.15, 1.0, r));
    if (uAdditive != 0) {
        float fog = exp(-pow(uFog.a * vDistance, 2.0));
        // Premultiplied: the colour adds up, and half the coverage dims
        // what is behind, so a flame stays orange against a bright sky.
        fragColor = vec4(vColor.rgb * (alpha * fog), 0.5 * alpha * fog);
    } else {
        vec3 light = uSkyAmbient.rgb + uSunColor.rgb * 0.6;
        fragColor = Finish(vColor.rgb * light, alpha, vDistance);
    }
}
)";

} // namespace

// Names still 0 are skipped, so an object whose Init never ran or failed makes no GL calls here.
ParticleSprites::~ParticleSprites()
{
    if (program_ != 0) glDeleteProgram(program_);
    if (vertices_ != 0) glDeleteBuffers(1, &vertices_);
    if (indices_ != 0) glDeleteBuffers(1, &indices_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Fails only when the program does not build, before any buffer or vertex array is made. The
// attribute numbers and offsets below must stay in step with both Vertex and the shader's layout
// locations.
bool ParticleSprites::Init(std::string& error)
{
    const std::string vertex = std::string(kFrameBlock) + kVertex;
    const std::string fragment = std::string(kFrameBlock) + kShading + kFragment;
    program_ = CompileProgram(vertex.c_str(), fragment.c_str(), error);
    if (program_ == 0) return false;
    BindProgramSlots(program_);
    rightUniform_ = glGetUniformLocation(program_, "uRight");
    upUniform_ = glGetUniformLocation(program_, "uUp");
    additiveUniform_ = glGetUniformLocation(program_, "uAdditive");
    // Two triangles a sprite, the same for every frame.
    std::vector<std::uint32_t> indices;
    indices.reserve(kMaxSprites * 6);
    // Sprite 1, for example, gets 4, 5, 6 and 4, 6, 7, which relies on Add pushing corners in
    // order around the quad.
    for (std::uint32_t s = 0; s < kMaxSprites; ++s)
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(s * 4 + k);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, kMaxSprites * 4 * static_cast<GLsizeiptr>(sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // binds vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    constexpr GLsizei kStride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, size)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void ParticleSprites::Clear()
{
    buffer_.clear();
    additiveBuffer_.clear();
    layered_.clear();
    additive_ = {};
}

void ParticleSprites::Add(const ParticleSystem& system, Vec3 camera, Vec3 forward)
{
    scratch_.clear();
    // Light that adds up is added on the screen's own values (the frame is
    // 8-bit sRGB): its colours go as authored, the others in linear light.
    const auto colour = [&system](Color c) { return system.additive ? c : LinearFromSrgb(c); };
    const Color from = colour(system.startColor), to = colour(system.endColor);
    Vec3 sum;
    for (const Particle& p : system.particles()) {
        // A particle with no lifetime takes the end values. With age 1 of 4 and sizes 2 to 6, t is
        // 0.25 and the size 3.
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
        const Color c = Color::Lerp(from, to, t);
        const float size = system.startSize + (system.endSize - system.startSize) * t;
        const float depth = Vec3::Dot(p.position - camera, forward);
        if (depth < 0 || size <= 0 || c.a <= 0) continue; // behind the camera or faded out
        scratch_.push_back({p.position, depth, size, {c.r, c.g, c.b, c.a}});
        sum += p.position;
    }
    if (scratch_.empty()) return;
    std::vector<Vertex>& into = system.additive ? additiveBuffer_ : buffer_;
    // Both lists share one budget, so systems added earlier take the room first: with 8000 sprites
    // held, 192 more fit.
    const int room = kMaxSprites - static_cast<int>((buffer_.size() + additiveBuffer_.size()) / 4);
    const int count = std::min(room, static_cast<int>(scratch_.size()));
    if (count <= 0) return;
    if (!system.additive) {
        // Farthest first within the system.
        std::sort(scratch_.begin(), scratch_.end(),
                  [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
        const Vec3 centre = sum / static_cast<float>(scratch_.size());
        // The range starts at the list's present end, so it must be recorded before the vertices
        // are pushed.
        layered_.push_back({Vec3::Distance(centre, camera), static_cast<int>(buffer_.size() / 4), count});
    }
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < count; ++i) {
        const Sprite& s = scratch_[static_cast<std::size_t>(i)];
        for (const auto& k : corners)
            into.push_back({{s.at.x, s.at.y, s.at.z},
                            {k[0], k[1]},
                            s.size,
                            {s.color[0], s.color[1], s.color[2], s.color[3]}});
    }
}

// Call once after the last Add: the adding sprites are appended to buffer_ itself, so a second
// call would append them again. Layered ranges stay valid because their sprites remain in front.
// With 10 laid-over and 3 adding sprites, additive_ starts at 10 and counts 3.
void ParticleSprites::Upload(Vec3 right, Vec3 up)
{
    // The adding sprites after the laid-over ones, in one buffer.
    additive_ = {0, static_cast<int>(buffer_.size() / 4), static_cast<int>(additiveBuffer_.size() / 4)};
    buffer_.insert(buffer_.end(), additiveBuffer_.begin(), additiveBuffer_.end());
    if (buffer_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Orphan the last frame's sprites so the driver need not wait for them.
    glBufferData(GL_ARRAY_BUFFER, kMaxSprites * 4 * static_cast<GLsizeiptr>(sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    // Fits the buffer because Add caps both lists together at kMaxSprites.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(buffer_.size() * sizeof(Vertex)),
                    buffer_.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(program_);
    glUniform3f(rightUniform_, right.x, right.y, right.z);
    glUniform3f(upUniform_, up.x, up.y, up.z);
}

int ParticleSprites::Draw(const Range& r, bool additive)
{
    if (r.count == 0) return 0;
    glUseProgram(program_);
    glUniform1i(additiveUniform_, additive ? 1 : 0);
    glBindVertexArray(vao_);
    // The offset is in bytes: a range starting at sprite 10 skips 60 indices, or 240 bytes.
    glDrawElements(GL_TRIANGLES, r.count * 6, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(r.first) * 6 * sizeof(std::uint32_t)));
    return r.count * 2;
}

// Discards whatever was gathered, so it must not fall between a frame's Add calls and its draws.
// All four vertices share one corner, giving a quad without area that leaves the picture
// unchanged.
void ParticleSprites::WarmUp()
{
    Clear();
    buffer_.assign(4, Vertex{{0, 0, 0}, {0, 0}, 0.01f, {1, 1, 1, 1}});
    layered_.push_back({0, 0, 1});
    Upload(Vec3::right(), Vec3::up());
    DrawLayered(0);
    // Upload found no adding sprites and left this range empty, so it is pointed at the one sprite
    // by hand.
    additive_ = {0, 0, 1};
    DrawAdditive();
    Clear();
}

int ParticleSprites::DrawLayered(int i)
{
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return Draw(layered_[static_cast<std::size_t>(i)], false);
}

int ParticleSprites::DrawAdditive()
{
    // The shader has already multiplied the colour by its alpha, so it is added whole. At the
    // centre of a fully opaque sprite without fog the output alpha is 0.5, which halves what is
    // behind.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return Draw(additive_, true);
}

} // namespace patrol
