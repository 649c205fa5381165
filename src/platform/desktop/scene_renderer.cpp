/*
 * Draws the loaded scene with OpenGL, many objects to a draw call. Init runs once with a context
 * current: it compiles one program for smooth shapes and one for flat-faced ones, and uploads each
 * shape's mesh repeated into a group. Render then picks the view, lets Collect sort the scene into
 * batches and gather the lamps, uploads both, and draws the passes. The order matters: the uploads
 * read what Collect gathered, and DrawPass reads the offsets UploadInstances worked out. A lamp's
 * index in lights_ is also its bit in the tile masks and its place in the shader's arrays.
 */
#include "platform/desktop/scene_renderer.h"

#include "platform/anim/line_renderer.h"
#include "platform/anim/material.h"
#include "platform/anim/material_library.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/renderer.h"
#include "platform/anim/sprite_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/light_tiles.h"
#include "platform/desktop/shape_mesh.h"
#include "platform/net/sprite.h"
#include "platform/physics/ground_plane.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace patrol {
namespace {

// Must equal the size of the lamp arrays in kFragment, and stay within LightTiles::kMaxLights, as
// each lamp needs a bit in a tile's mask.
constexpr int kMaxLights = 16;
constexpr int kGroupVertices = 1024; // about how many vertices a group of small shapes holds
constexpr float kDegrees = 3.14159265f / 180;
constexpr float kGroundExtent = 4000; // world units across the drawn ground
// Fog grows with the square of distance: at 100 units the exponent is -(0.45 * 0.45), which leaves
// about 82% of an object's own colour.
constexpr float kFogDensity = 0.0045f;
// The attribute pointers set in Init follow this layout. The copy number is a float because it is
// fed as a float attribute, and the shader turns it back into an int.
struct GroupVertex {
    float position[3];
    float normal[3];
    float copy;
};
// A flat-faced shape's corner: its faces' normals are worked out per pixel.
struct CornerVertex {
    float position[3];
    float copy;
};

const Color kDefaultSky{0.53f, 0.71f, 0.88f, 1.0f};
const Color kDefaultGround{0.35f, 0.5f, 0.3f, 1.0f};
const Color kUnpainted{0.55f, 0.55f, 0.53f, 1.0f};

// Both programs' shaders start with this; the flat-faced shapes' program
// defines FLAT_FACED, which leaves the per-vertex normal out.
const char* kVersion = "#version 330 core\n";
// Added after kVersion, since a shader's #version line has to come before everything but comments
// and blank space.
const char* kFlatFaced = "#define FLAT_FACED\n";

// An object's data is found from three numbers: with uFirst 2, uCopies 42, instance 1 and copy 5
// the object is 2 + 42 + 5 = 49, and its vectors start at 196. Each vector's w holds one colour
// channel, so it is replaced with 0 or 1 before the matrix is used. Dividing the normal by the
// squared scale and then applying the model matrix leaves rotation times inverse scale.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
#ifndef FLAT_FACED
layout(location = 1) in vec3 aNormal;
#endif
layout(location = 2) in float aCopy; // which of the group's objects the vertex is of
uniform mat4 uViewProjection;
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
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The loop peels off one lamp at a time: a mask of 12 (binary 1100) gives lowest = 4, so lamp 2,
// and leaves 8 for lamp 3. Adding 0.5 guards against a log2 that comes out slightly low. A lamp
// fades with the square of the range left, so it gives a quarter of its light at half its range
// and nothing at its end. Surfaces turned away from it still get a fifth, which softens their dark
// sides.
const char* kFragment = R"(
in vec3 vWorld;
#ifndef FLAT_FACED
in vec3 vNormal;
#endif
flat in vec4 vColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uUnlit;
uniform vec4 uLightPosition[16];
uniform vec4 uLightColor[16];
uniform usampler2D uLightTiles; // per screen tile, a bit for each lamp that can reach it
uniform int uTileSize;
out vec4 fragColor;
void main() {
    vec3 toCamera = uCamera - vWorld;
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
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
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
    float fog = exp(-pow(uFogDensity * length(toCamera), 2.0));
    fragColor = vec4(mix(uFogColor, color, fog), vColor.a);
}
)";

// Indexes a row of uniforms_, and must stay in the same order as kUniformNames, which Init looks
// up by these numbers. kUniformCount has to stay last.
enum Uniform {
    uViewProjection,
    uSunDirection,
    uSunColor,
    uAmbient,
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
    kUniformCount
};
const char* kUniformNames[] = {"uViewProjection", "uSunDirection", "uSunColor",   "uAmbient",
                               "uCamera",         "uFogColor",     "uFogDensity", "uUnlit",
                               "uLightPosition",  "uLightColor",   "uLightTiles", "uTileSize",
                               "uFirst",          "uCopies"};

// A unit shape scaled to `size` under the object's world transform.
std::array<float, 16> ModelOf(const Transform& t, Vec3 size)
{
    // The size multiplies the object's own scale axis by axis, so a negative size mirrors the
    // shape.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vec3::Scale(t.lossyScale(), size)).m;
}

// Whether `point` is within `margin` of the unit box scaled to `scale`
// under `t`, which holds every unit shape.
bool Around(const Transform& t, Vec3 scale, Vec3 point, float margin)
{
    // Beyond the sphere around the box, as nearly every object is: no need to turn the point.
    const float reach = scale.magnitude() / 2 + margin;
    // Squared lengths are compared to save a square root for each object.
    if ((point - t.position()).sqrMagnitude() > reach * reach) return false;
    // Only the rotation is undone, not the scale, so the box keeps its world size and the margin
    // stays in world units. The scale may be negative for a mirrored shape, hence the absolute
    // values below.
    const Vec3 local = Quaternion::Inverse(t.rotation()) * (point - t.position());
    return std::abs(local.x) <= std::abs(scale.x) / 2 + margin &&
           std::abs(local.y) <= std::abs(scale.y) / 2 + margin &&
           std::abs(local.z) <= std::abs(scale.z) / 2 + margin;
}

// The view the window shows when a scene has no camera switched on.
struct View {
    Vec3 position{0, 8, -14};
    // From (0, 8, -14) this direction leads to (0, 1, 0), so the default view looks down at a
    // point just above the origin.
    Quaternion rotation = Quaternion::LookRotation(Vec3(0, -7, 14));
    Color sky = kDefaultSky;
    Matrix4x4 projection;
    float nearReach = 0; // from the eye to the near plane's corners, world units
};

// The distance to a corner is the diagonal of near distance, half height and half width. For a
// near plane at 0.3, 60 degrees and 16:9 these are 0.3, 0.173 and 0.308, giving about 0.46. A
// shape farther than this from the eye cannot be cut open by the near plane.
float NearReach(float nearPlane, float halfHeight, float aspect)
{
    const float halfWidth = halfHeight * aspect;
    return std::sqrt(nearPlane * nearPlane + halfHeight * halfHeight + halfWidth * halfWidth);
}

} // namespace

SceneRenderer::~SceneRenderer()
{
    // Needs the context that Init ran with still current.
    for (ShapeBuffers& s : shapes_) {
        // OpenGL ignores a name of 0 here, so shapes that an Init ending early never filled need
        // no check.
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
        glDeleteVertexArrays(1, &s.vao);
    }
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
    if (lightTiles_ != 0) glDeleteTextures(1, &lightTiles_);
    for (unsigned program : programs_)
        if (program != 0) glDeleteProgram(program);
}

bool SceneRenderer::Init(std::string& error)
{
    // As many objects in a block as the driver allows (at most 64 KiB), and
    // a block's start on a whole object within the driver's alignment.
    GLint blockBytes = 0, alignment = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    // An object takes four vectors of 16 bytes in the shader, 64 in all, so a full 64 KiB block
    // holds 1024 objects.
    blockObjects_ = std::min<int>(blockBytes, 65536) / static_cast<int>(sizeof(Instance));
    // Rounded up to whole objects: an alignment of 256 bytes gives (256 + 63) / 64 = 4. DrawPass
    // starts its blocks on multiples of this.
    alignObjects_ = std::max(1, (alignment + static_cast<int>(sizeof(Instance)) - 1) /
                                    static_cast<int>(sizeof(Instance)));
    // An alignment that 64-byte objects cannot meet is refused: 96 bytes would round to 2 objects,
    // and 128 is not a multiple of 96. The block also has to span two alignment steps, because a
    // draw may begin part of the way into its block.
    if (alignObjects_ * static_cast<int>(sizeof(Instance)) % std::max(alignment, 1) != 0 ||
        blockObjects_ < 2 * alignObjects_) {
        error = "uniform blocks too small or oddly aligned for the objects";
        return false;
    }
    for (int flat = 0; flat < 2; ++flat) {
        const std::string header = std::string(kVersion) + (flat != 0 ? kFlatFaced : "") +
                                   "#define OBJECT_VECTORS " + std::to_string(blockObjects_ * 4) + "\n";
        // Program 0 is the smooth one and 1 the flat-faced one, the same index that DrawPass
        // derives from a shape's flat flag. The array size in the header comes from the driver's
        // limit, so the shaders can only be compiled once that is known.
        programs_[flat] = CompileProgram((header + kVertex).c_str(), (header + kFragment).c_str(), error);
        if (programs_[flat] == 0) return false;
        for (int u = 0; u < kUniformCount; ++u)
            uniforms_[flat][u] = glGetUniformLocation(programs_[flat], kUniformNames[u]);
        // The light tiles on texture unit 0, the objects on uniform block binding 0.
        glUseProgram(programs_[flat]);
        // These settings belong to the program and never change, so they are made once here and
        // not every frame.
        glUniform1i(uniforms_[flat][uLightTiles], 0);
        glUniformBlockBinding(programs_[flat], glGetUniformBlockIndex(programs_[flat], "Objects"), 0);
        glUniform1i(uniforms_[flat][uTileSize], LightTiles::kTileSize);
    }
    glUseProgram(0);
    // Integer texels are read with texelFetch only: nearest, no mipmaps.
    glGenTextures(1, &lightTiles_);
    glBindTexture(GL_TEXTURE_2D, lightTiles_);
    // Integer textures cannot be filtered; with the default filters this one would count as
    // incomplete and not be readable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    shapes_.resize(kShapeCount);
    for (int p = 0; p < PassCount; ++p) {
        // Two batches a shape: the first kShapeCount are drawn with back faces culled, the second
        // kShapeCount from both sides.
        batches_[p].resize(2 * kShapeCount);
        firsts_[p].resize(2 * kShapeCount);
    }
    for (int shape = 0; shape < kShapeCount; ++shape) {
        ShapeBuffers& s = shapes_[static_cast<std::size_t>(shape)];
        // This one answer picks the mesh, the vertex layout and the program, which have to agree.
        const bool flat = IsFlatFaced(shape);
        const IndexedShapeMesh mesh = flat ? BuildCornerShapeMesh(shape) : BuildIndexedShapeMesh(shape);
        // A group holds the mesh several times over, each copy tagged with
        // its place in the group, so that one instance of the draw is a
        // whole group of objects: the software renderer's cost per instance
        // is then shared by a group, not paid by every small box.
        const int copies =
            std::clamp(kGroupVertices / static_cast<int>(mesh.vertices.size()), 1, ChunkObjects());
        std::vector<GroupVertex> vertices;
        std::vector<CornerVertex> corners;
        std::vector<std::uint16_t> indices;
        for (int copy = 0; copy < copies; ++copy) {
            // Each copy's indices are shifted past the vertices of the copies before it. With 24
            // vertices a mesh is held 1024 / 24 = 42 times, 1008 vertices, well within 16-bit
            // indices; a mesh of more than 1024 vertices is held once.
            const auto first = static_cast<std::uint16_t>(copy * mesh.vertices.size());
            for (const ShapeVertex& v : mesh.vertices) {
                const float c = static_cast<float>(copy);
                if (flat)
                    corners.push_back({{v.position[0], v.position[1], v.position[2]}, c});
                else
                    vertices.push_back({{v.position[0], v.position[1], v.position[2]},
                                        {v.normal[0], v.normal[1], v.normal[2]},
                                        c});
            }
            for (std::uint16_t i : mesh.indices) indices.push_back(static_cast<std::uint16_t>(first + i));
        }
        s.flat = flat;
        s.copies = copies;
        s.indicesPerCopy = static_cast<int>(mesh.indices.size());
        glGenVertexArrays(1, &s.vao);
        // Bound before the buffers and attributes are set, because the vertex array records them
        // and DrawPass binds nothing else for a shape's mesh.
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
        if (flat)
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(CornerVertex)),
                         corners.data(), GL_STATIC_DRAW);
        else
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GroupVertex)),
                         vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.indices); // part of the vertex array's state
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(2);
        if (flat) {
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CornerVertex), nullptr);
            glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(CornerVertex),
                                  reinterpret_cast<void*>(offsetof(CornerVertex, copy)));
        } else {
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GroupVertex), nullptr);
            // Only the smooth layout has a normal. The flat-faced program does not declare
            // location 1, so it stays disabled there.
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GroupVertex),
                                  reinterpret_cast<void*>(offsetof(GroupVertex, normal)));
            glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(GroupVertex),
                                  reinterpret_cast<void*>(offsetof(GroupVertex, copy)));
        }
    }
    glBindVertexArray(0);
    // Every object of the frame, all passes, in one buffer bound a block at a time.
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

// Rebuilds the frame's lists from the components of the loaded objects: drawable ones become
// instances in a batch, lights set the sun or join lights_. The camera position and near margin
// decide which closed shapes may have their back faces culled.
void SceneRenderer::Collect(Vec3 cameraPosition, float nearMargin)
{
    // Clearing keeps the vectors' memory, so a steady scene stops allocating after the first
    // frames.
    for (auto& pass : batches_)
        for (auto& batch : pass) batch.clear();
    lights_.clear();
    bool sunFound = false;
    // `closedFront`: an opaque closed shape whose back faces can never show.
    auto add = [this](Pass pass, int shape, const std::array<float, 16>& model, Color c,
                      bool closedFront = false) {
        Instance instance{model};
        // The matrix is stored by columns, so these four are its bottom row, always 0 0 0 1 for a
        // placed object. The vertex shader reads the colour here and puts the row back.
        instance.model[3] = c.r, instance.model[7] = c.g, instance.model[11] = c.b, instance.model[15] = c.a;
        batches_[pass][static_cast<std::size_t>(shape + (closedFront ? 0 : kShapeCount))].push_back(instance);
    };
    const Color ground = [] {
        const Material* m = MaterialLibrary::Get().Find("Ground");
        return m != nullptr ? m->color : kDefaultGround;
    }();

    ForEachLoadedObject(false, [&](GameObject& g) {
        const Transform& t = *g.transform();
        for (Component* c : g.components()) {
            if (auto* r = ComponentCast<Renderer>(c)) {
                if (!r->enabled) continue;
                // A shape with no material named reads as plain concrete rather than glaring white.
                const Color color = r->materials.empty() ? kUnpainted : r->ResolvedMaterial(0).color;
                const Vec3 scale = Vec3::Scale(t.lossyScale(), r->size);
                // Leaves room for rounding, so a colour meant to be solid is not sent to the
                // blended pass.
                const bool opaque = color.a >= 0.999f;
                // A mirrored shape turns its faces inside out on screen, and
                // one the camera is inside (or nearly, as the near plane cuts
                // it) shows its inner faces: both are drawn two-sided.
                const bool closedFront = opaque && r->shape != MeshShape::Plane &&
                                         scale.x * scale.y * scale.z > 0 &&
                                         !Around(t, scale, cameraPosition, nearMargin);
                add(opaque ? Opaque : SeeThrough, static_cast<int>(r->shape),
                    Matrix4x4::TRS(t.position(), t.rotation(), scale).m, color, closedFront);
            } else if (auto* s = ComponentCast<SpriteRenderer>(c)) {
                if (!s->enabled || (s->sprite.empty() && !s->picture)) continue;
                // Flips are negative scales, which reverse the quad's winding. Sprites are added
                // without closedFront and so drawn from both sides, which keeps a flipped one
                // visible.
                Vec3 size{s->flipX ? -1.0f : 1.0f, s->flipY ? -1.0f : 1.0f, 1};
                // A picture 64 pixels wide at 32 pixels a unit comes out 2 units wide. Without a
                // usable pixel density the quad keeps its unit size.
                if (s->picture && s->picture->pixelsPerUnit > 0)
                    size = Vec3::Scale(size, Vec3(s->picture->rect.width / s->picture->pixelsPerUnit,
                                                  s->picture->rect.height / s->picture->pixelsPerUnit, 1));
                add(s->color.a < 0.999f ? SeeThrough : Opaque, kQuadShape, ModelOf(t, size), s->color);
            } else if (auto* p = ComponentCast<ParticleSystem>(c)) {
                if (!p->enabled) continue;
                for (const Particle& particle : p->particles()) {
                    // Falls from 1 at birth to 0 at the end of the lifetime, taking the alpha
                    // below from 0.85 to 0.35. A lifetime of 0 gives 0 and avoids the division.
                    const float life = particle.lifetime > 0 ? 1 - particle.age / particle.lifetime : 0;
                    add(SeeThrough, static_cast<int>(MeshShape::Box),
                        Matrix4x4::TRS(particle.position, Quaternion::identity(), Vec3(0.15f, 0.15f, 0.15f))
                            .m,
                        Color(0.88f, 0.9f, 0.95f, 0.35f + 0.5f * life));
                }
            } else if (auto* l = ComponentCast<LineRenderer>(c)) {
                if (!l->enabled) continue;
                // Each pair of neighbouring points becomes one stretched box, so a line with fewer
                // than two points draws nothing.
                for (int i = 0; i + 1 < l->positionCount(); ++i) {
                    const Vec3 a = l->WorldPosition(i), b = l->WorldPosition(i + 1);
                    const Vec3 along = b - a;
                    const float length = along.magnitude();
                    // Points this close give no dependable direction to turn the box along.
                    if (length < 1e-4f) continue;
                    const float n = static_cast<float>(std::max(1, l->positionCount() - 1));
                    // The width at the segment's middle. With three points and widths from 1 to 0,
                    // the two segments are 0.75 and 0.25 wide.
                    const float w =
                        l->startWidth + (l->endWidth - l->startWidth) * (static_cast<float>(i) + 0.5f) / n;
                    // LookRotation turns the box's z axis along the segment, so the length goes in
                    // z. A solid line is drawn unlit and adds to what is behind it; a translucent
                    // one is blended.
                    add(l->color.a < 0.999f ? SeeThrough : Glow, static_cast<int>(MeshShape::Box),
                        Matrix4x4::TRS((a + b) * 0.5f, Quaternion::LookRotation(along), Vec3(w, w, length)).m,
                        l->color);
                }
            } else if (auto* light = ComponentCast<Light>(c)) {
                if (!light->enabled || light->intensity <= 0) continue;
                const Color lc = light->color;
                if (light->lightType == LightType::Directional) {
                    // The shader has room for one sun, so the first enabled directional light met
                    // is used and later ones are skipped.
                    if (sunFound) continue;
                    sunFound = true;
                    // The way the light travels, not the way to the sun; the fragment shader
                    // negates it.
                    const Vec3 d = t.forward();
                    sunDirection_[0] = d.x, sunDirection_[1] = d.y, sunDirection_[2] = d.z;
                    sunColor_[0] = lc.r * light->intensity * 0.9f;
                    sunColor_[1] = lc.g * light->intensity * 0.9f;
                    sunColor_[2] = lc.b * light->intensity * 0.9f;
                    continue;
                }
                const Vec3 at = t.position();
                // The range is kept above zero because the shader divides by it. The distance is
                // only for choosing the nearest lamps below.
                lights_.push_back(
                    {{at.x, at.y, at.z, std::max(light->range, 0.01f)},
                     {lc.r * light->intensity, lc.g * light->intensity, lc.b * light->intensity, 1},
                     Vec3::Distance(at, cameraPosition)});
                // The visible bulb grows with intensity from 0.3 up to 0.9 units, which it reaches
                // at intensity 4. It is added before the lamps are cut to the nearest, so a lamp
                // that lights nothing is still seen.
                const float glow = 0.3f + 0.15f * std::min(light->intensity, 4.0f);
                add(Glow, static_cast<int>(MeshShape::Sphere),
                    Matrix4x4::TRS(at, Quaternion::identity(), Vec3(glow, glow, glow)).m,
                    Color(lc.r, lc.g, lc.b, 0.9f));
            } else if (auto* gp = ComponentCast<GroundPlane>(c)) {
                if (!gp->enabled) continue;
                // The ground follows the camera sideways, so its edges stay 2000 units away, where
                // the fog has hidden them completely. Sinking it by 0.002 keeps it from flickering
                // through faces lying at the same height.
                const Vec3 at{cameraPosition.x, t.position().y + gp->center.y - 0.002f, cameraPosition.z};
                add(Opaque, static_cast<int>(MeshShape::Plane),
                    Matrix4x4::TRS(at, Quaternion::identity(), Vec3(kGroundExtent, 1, kGroundExtent)).m,
                    ground);
            }
        }
        return true;
    });
    // Without a directional light a fixed one shines down at a slant. Its direction is scaled to
    // length 1, because the shader takes the dot product as the cosine of the angle.
    if (!sunFound) {
        const float d[3] = {0.35f, -0.8f, 0.45f};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int i = 0; i < 3; ++i) sunDirection_[i] = d[i] / len;
        sunColor_[0] = 0.85f, sunColor_[1] = 0.82f, sunColor_[2] = 0.75f;
    }
    // The nearest lamps light the scene; the rest still glow.
    std::sort(lights_.begin(), lights_.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    // Keeps the lamp count within the shader's arrays and the fixed-size arrays in Render.
    if (lights_.size() > kMaxLights) lights_.resize(kMaxLights);
}

void SceneRenderer::Render(int width, int height)
{
    stats_ = {};
    View view;
    const Camera* camera = Camera::Drawing();
    if (camera != nullptr) {
        view.position = camera->gameObject()->transform()->position();
        view.rotation = camera->gameObject()->transform()->rotation();
        view.sky = camera->backgroundColor;
        view.projection = camera->projectionMatrix();
        // Half the near plane's height. A perspective view widens with distance, so 60 degrees at
        // 0.3 gives 0.3 * tan 30° = 0.173; an orthographic one has the same height everywhere.
        const float halfHeight =
            camera->orthographic ? camera->orthographicSize
                                 : camera->nearClipPlane * std::tan(camera->fieldOfView * 0.5f * kDegrees);
        view.nearReach = NearReach(camera->nearClipPlane, halfHeight, Camera::aspect());
    } else {
        // A height of 0 is taken as 1 so the division stays defined.
        const float aspect = static_cast<float>(width) / std::max(height, 1);
        view.projection = Matrix4x4::Perspective(60, aspect, 0.3f, 1000);
        view.nearReach = NearReach(0.3f, 0.3f * std::tan(30 * kDegrees), aspect);
    }
    // The camera's placement taken backwards. Its scale is left out, so a scaled camera object
    // does not stretch the picture.
    const Matrix4x4 viewMatrix = Matrix4x4::TRS(view.position, view.rotation, Vec3::one()).inverse();
    const Matrix4x4 viewProjection = view.projection * viewMatrix;

    glViewport(0, 0, width, height);
    glClearColor(view.sky.r, view.sky.g, view.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must run before both uploads, which read the lamps and batches it fills.
    Collect(view.position, view.nearReach);

    UploadLightTiles(viewProjection, width, height);
    UploadInstances();
    float positions[kMaxLights * 4], colors[kMaxLights * 4]; // lights_ holds at most kMaxLights
    for (std::size_t i = 0; i < lights_.size(); ++i) {
        std::copy(lights_[i].position, lights_[i].position + 4, positions + i * 4);
        std::copy(lights_[i].color, lights_[i].color + 4, colors + i * 4);
    }
    // Uniform values belong to one program, so both are given the frame's values.
    for (int flat = 0; flat < 2; ++flat) {
        const int* u = uniforms_[flat];
        glUseProgram(programs_[flat]);
        glUniformMatrix4fv(u[uViewProjection], 1, GL_FALSE, viewProjection.m.data());
        glUniform3fv(u[uSunDirection], 1, sunDirection_);
        glUniform3fv(u[uSunColor], 1, sunColor_);
        glUniform3f(u[uAmbient], 0.42f, 0.44f, 0.5f);
        glUniform3f(u[uCamera], view.position.x, view.position.y, view.position.z);
        // The fog takes the clear colour, so distant objects fade into the sky behind them.
        glUniform3f(u[uFogColor], view.sky.r, view.sky.g, view.sky.b);
        glUniform1f(u[uFogDensity], kFogDensity);
        // Without lamps the arrays keep last frame's values, which no tile's mask then points to.
        if (!lights_.empty()) {
            glUniform4fv(u[uLightPosition], static_cast<GLsizei>(lights_.size()), positions);
            glUniform4fv(u[uLightColor], static_cast<GLsizei>(lights_.size()), colors);
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawPass(Opaque);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent objects are still tested against the depth of the opaque ones but write none, so
    // they cannot cut holes in each other.
    glDepthMask(GL_FALSE);
    DrawPass(SeeThrough);
    // Glow adds its light to the picture, so the order in which glowing shapes are drawn does not
    // change the result.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawPass(Glow);

    // glClear obeys the depth mask, so left off it would keep this frame's depth in the next. The
    // other resets leave plain state for the interface drawn afterwards.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::UploadLightTiles(const Matrix4x4& viewProjection, int width, int height)
{
    spheres_.clear();
    // Pushed in the order of lights_, which makes bit i of a mask stand for element i of the
    // shader's lamp arrays.
    for (const PointLight& l : lights_)
        spheres_.push_back({Vec3(l.position[0], l.position[1], l.position[2]), l.position[3]});
    tiles_.Build(spheres_, viewProjection, width, height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lightTiles_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage is made anew only when the grid changes size, as when the window is resized;
    // otherwise the texels are overwritten in place. At 1280 × 720 the shader looks up 40 columns
    // and 23 rows, since pixel row 719 falls in tile row 22. The texture stays bound on unit 0 for
    // the passes that follow.
    if (tiles_.columns() != tileColumns_ || tiles_.rows() != tileRows_) {
        tileColumns_ = tiles_.columns();
        tileRows_ = tiles_.rows();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32UI, tileColumns_, tileRows_, 0, GL_RED_INTEGER, GL_UNSIGNED_INT,
                     tiles_.masks().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tileColumns_, tileRows_, GL_RED_INTEGER, GL_UNSIGNED_INT,
                        tiles_.masks().data());
    }
}

void SceneRenderer::UploadInstances()
{
    // Every batch's place in the buffer: all batches, one after another.
    int total = 0;
    for (int pass = 0; pass < PassCount; ++pass)
        for (std::size_t b = 0; b < batches_[pass].size(); ++b) {
            // Counted in objects, not bytes: batches of 3, 0 and 5 start at 0, 3 and 3, and the
            // total is 8.
            firsts_[pass][b] = total;
            total += static_cast<int>(batches_[pass][b].size());
        }
    // Nothing to upload. The offsets are not used either, as DrawPass skips empty batches.
    if (total == 0) return;
    constexpr auto kBytes = static_cast<GLsizeiptr>(sizeof(Instance));
    glBindBuffer(GL_UNIFORM_BUFFER, instanceBuffer_);
    // Orphan last frame's data so the driver need not wait for it; a whole
    // block of room past the end, so that every bound block lies within.
    glBufferData(GL_UNIFORM_BUFFER, (total + blockObjects_) * kBytes, nullptr, GL_STREAM_DRAW);
    for (int pass = 0; pass < PassCount; ++pass)
        for (std::size_t b = 0; b < batches_[pass].size(); ++b)
            if (const std::vector<Instance>& batch = batches_[pass][b]; !batch.empty())
                glBufferSubData(GL_UNIFORM_BUFFER, firsts_[pass][b] * kBytes,
                                static_cast<GLsizeiptr>(batch.size()) * kBytes, batch.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// Draws a pass batch by batch. Each batch is cut into chunks that fit one bound block, and a chunk
// takes at most two draw calls: one for its whole groups and one for the remainder.
void SceneRenderer::DrawPass(Pass pass)
{
    // Closed opaque shapes first with their back faces culled (they lie
    // behind the front ones, so culling them changes nothing but the
    // work); then everything seen from both sides.
    for (int batchIndex = 0; batchIndex < 2 * kShapeCount; ++batchIndex) {
        const std::vector<Instance>& batch = batches_[pass][static_cast<std::size_t>(batchIndex)];
        if (batch.empty()) continue;
        // Both halves of the batch list use the same meshes, so the remainder gives the shape.
        const int shape = batchIndex % kShapeCount;
        if (batchIndex < kShapeCount)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        const ShapeBuffers& s = shapes_[static_cast<std::size_t>(shape)];
        const int* u = uniforms_[s.flat ? 1 : 0];
        glUseProgram(programs_[s.flat ? 1 : 0]);
        // Glowing shapes show their own colour and skip the sun and lamps; the fog still applies
        // to them.
        glUniform1i(u[uUnlit], pass == Glow ? 1 : 0);
        glBindVertexArray(s.vao);
        glUniform1i(u[uCopies], s.copies);
        const int count = static_cast<int>(batch.size());
        const int first = firsts_[pass][static_cast<std::size_t>(batchIndex)];
        // A block's worth of whole groups at a time.
        const int chunk = ChunkObjects() / s.copies * s.copies;
        // Init keeps the copies in a group within ChunkObjects(), so a chunk is at least one group
        // and the loop moves on. As a chunk is a whole number of groups, only the last one can
        // leave a remainder.
        for (int start = first; start < first + count; start += chunk) {
            // A block may only start at an aligned offset, so the start is rounded down and uFirst
            // makes up the difference: start 10 with an alignment of 4 objects binds from 8 and
            // passes 2. The bound size is always a full block, which is why the buffer has a spare
            // block at its end.
            const int base = start - start % alignObjects_;
            glBindBufferRange(GL_UNIFORM_BUFFER, 0, instanceBuffer_,
                              static_cast<GLintptr>(base * static_cast<int>(sizeof(Instance))),
                              static_cast<GLsizeiptr>(blockObjects_ * static_cast<int>(sizeof(Instance))));
            // Whole groups as instances, then the objects left over as the
            // first copies of one more group.
            const int objects = std::min(chunk, first + count - start);
            // 100 objects in groups of 42 make 2 groups and 16 left over.
            const int groups = objects / s.copies, rest = objects % s.copies;
            if (groups > 0) {
                glUniform1i(u[uFirst], start - base);
                glDrawElementsInstanced(GL_TRIANGLES, s.copies * s.indicesPerCopy, GL_UNSIGNED_SHORT, nullptr,
                                        groups);
                ++stats_.drawCalls;
            }
            if (rest > 0) {
                // Skips the objects already drawn as groups, 84 in that case. This draw is not
                // instanced, so gl_InstanceID is 0 and the copy number alone tells the objects
                // apart.
                glUniform1i(u[uFirst], start - base + groups * s.copies);
                // The copies lie one after another in the index buffer, so a shorter count draws
                // just the first `rest` of them.
                glDrawElements(GL_TRIANGLES, rest * s.indicesPerCopy, GL_UNSIGNED_SHORT, nullptr);
                ++stats_.drawCalls;
            }
        }
        // Counts objects, not the instances passed to OpenGL, each of which is a whole group.
        stats_.instances += count;
    }
}

} // namespace patrol
