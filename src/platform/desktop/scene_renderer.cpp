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
#include "platform/desktop/shadow_fit.h"
#include "platform/desktop/shape_mesh.h"
#include "platform/desktop/srgb.h"
#include "platform/desktop/world_shaders.h"
#include "platform/model/model_library.h"
#include "platform/net/sprite.h"
#include "platform/physics/ground_plane.h"
#include "platform/render/atmosphere.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace patrol {
namespace {

constexpr int kMaxLights = 16;
constexpr int kGroupVertices = 1024; // about how many vertices a group of small shapes holds
constexpr float kDegrees = 3.14159265f / 180;
constexpr float kGroundExtent = 4000;  // world units across the drawn ground
constexpr float kFogDensity = 0.0055f; // the far end of the street fades into the haze
constexpr float kShadowDistance = 55;  // world units ahead of the camera that shadows reach
constexpr float kMapFlat = 0.5f;       // shapes no taller (world units) lie flat on a map
constexpr float kCasterReach = 40;     // how far towards the sun a caster may stand outside the view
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

// The frame's light and camera into the uniform block every program reads.
void UploadFrame(unsigned buffer, const FrameBlock& frame)
{
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, buffer);
}

} // namespace

SceneRenderer::~SceneRenderer()
{
    // Needs the context that Init ran with still current.
    for (ShapeBuffers& s : shapes_) {
        glDeleteBuffers(1, &s.vertices);
        glDeleteBuffers(1, &s.indices);
        glDeleteVertexArrays(1, &s.vao);
    }
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
    if (frameBuffer_ != 0) glDeleteBuffers(1, &frameBuffer_);
    if (lightTiles_ != 0) glDeleteTextures(1, &lightTiles_);
    for (unsigned program : programs_)
        if (program != 0) glDeleteProgram(program);
    for (unsigned program : depthPrograms_)
        if (program != 0) glDeleteProgram(program);
}

bool SceneRenderer::Init(std::string& error)
{
    // As many objects in a block as the driver allows (at most 64 KiB), and
    // a block's start on a whole object within the driver's alignment.
    GLint blockBytes = 0, alignment = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    blockObjects_ = std::min<int>(blockBytes, 65536) / static_cast<int>(sizeof(Instance));
    alignObjects_ = std::max(1, (alignment + static_cast<int>(sizeof(Instance)) - 1) /
                                    static_cast<int>(sizeof(Instance)));
    if (alignObjects_ * static_cast<int>(sizeof(Instance)) % std::max(alignment, 1) != 0 ||
        blockObjects_ < 2 * alignObjects_) {
        error = "uniform blocks too small or oddly aligned for the objects";
        return false;
    }
    const std::string vertex = std::string(kFrameBlock) + kWorldVertexShader;
    const std::string lit = std::string(kFrameBlock) + kShading + kWorldFragmentShader;
    for (int flat = 0; flat < 2; ++flat) {
        const std::string defines = std::string(flat != 0 ? "#define FLAT_FACED\n" : "") +
                                    "#define OBJECT_VECTORS " + std::to_string(blockObjects_ * 4) + "\n";
        programs_[flat] = CompileProgram(vertex.c_str(), lit.c_str(), error, defines);
        depthPrograms_[flat] =
            CompileProgram(vertex.c_str(), kDepthFragmentShader, error, defines + "#define CASTER\n");
        if (programs_[flat] == 0 || depthPrograms_[flat] == 0) return false;
        for (unsigned program : {programs_[flat], depthPrograms_[flat]}) BindProgramSlots(program);
        for (int casters = 0; casters < 2; ++casters) {
            const unsigned program = casters != 0 ? depthPrograms_[flat] : programs_[flat];
            DrawUniforms& u = drawUniforms_[casters][flat];
            u.first = glGetUniformLocation(program, "uFirst");
            u.copies = glGetUniformLocation(program, "uCopies");
            u.unlit = glGetUniformLocation(program, "uUnlit");
        }
    }
    glGenBuffers(1, &frameBuffer_);
    // The window draws models: they keep their vertex data and pictures.
    ModelLibrary::Get().SetKeepVertexData(true);
    if (!models_.Init(blockObjects_, alignObjects_, error) || !sprites_.Init(error)) return false;
    if (!shadow_.Init(error) || !sky_.Init(error)) return false;
    glUseProgram(0);
    // Integer texels are read with texelFetch only: nearest, no mipmaps.
    glGenTextures(1, &lightTiles_);
    glBindTexture(GL_TEXTURE_2D, lightTiles_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    shapes_.resize(kShapeCount);
    for (int p = 0; p < PassCount; ++p) {
        batches_[p].resize(2 * kShapeCount);
        firsts_[p].resize(2 * kShapeCount);
    }
    for (int shape = 0; shape < kShapeCount; ++shape) {
        ShapeBuffers& s = shapes_[static_cast<std::size_t>(shape)];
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

void SceneRenderer::FindSun()
{
    if (const Light* sun = Light::Sun()) {
        const Vec3 d = sun->transform()->forward();
        sunDirection_[0] = d.x, sunDirection_[1] = d.y, sunDirection_[2] = d.z;
        const Color c = LinearFromSrgb(sun->color);
        sunColor_[0] = c.r * sun->intensity;
        sunColor_[1] = c.g * sun->intensity;
        sunColor_[2] = c.b * sun->intensity;
        return;
    }
    const float d[3] = {0.35f, -0.8f, 0.45f};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) sunDirection_[i] = d[i] / len;
    // A clear afternoon's sun, a little warm.
    sunColor_[0] = 1.05f, sunColor_[1] = 0.98f, sunColor_[2] = 0.86f;
}

void SceneRenderer::Collect(Vec3 cameraPosition, Vec3 cameraForward, float nearMargin, const ViewVolume& view,
                            const ViewVolume& casters, bool map)
{
    for (auto& pass : batches_)
        for (auto& batch : pass) batch.clear();
    lights_.clear();
    models_.Clear();
    sprites_.Clear();
    // `closedFront`: an opaque closed shape whose back faces can never show.
    auto add = [this](Pass pass, int shape, const std::array<float, 16>& model, Color c,
                      bool closedFront = false) {
        Instance instance{model};
        const Color l = LinearFromSrgb(c);
        instance.model[3] = l.r, instance.model[7] = l.g, instance.model[11] = l.b, instance.model[15] = l.a;
        batches_[pass][static_cast<std::size_t>(shape + (closedFront ? 0 : kShapeCount))].push_back(instance);
    };
    const Color ground = [] {
        const Material* m = MaterialLibrary::Get().Find("Ground");
        return m != nullptr ? m->color : kDefaultGround;
    }();

    ForEachLoadedObject(false, [&](GameObject& g) {
        const Transform& t = *g.transform();
        const bool icon = g.CompareTag("MapIcon");
        if (icon && !map) return true;
        for (Component* c : g.components()) {
            // A map shows the ground and what lies flat on it, and its icons.
            if (map && ComponentCast<Renderer>(c) == nullptr && ComponentCast<GroundPlane>(c) == nullptr)
                continue;
            if (auto* r = ComponentCast<Renderer>(c)) {
                if (!r->enabled) continue;
                if (const ModelMesh* mesh = r->modelMesh()) {
                    if (!map) models_.Add(*r, *mesh, cameraPosition, view, casters);
                    continue;
                }
                const Vec3 scale = Vec3::Scale(t.lossyScale(), r->size);
                if (map && !icon && std::abs(scale.y) > kMapFlat) continue;
                // A shape with no material named reads as plain concrete rather than glaring white.
                const Color color = r->materials.empty() ? kUnpainted : r->ResolvedMaterial(0).color;
                const bool opaque = color.a >= 0.999f;
                // A unit shape lies within the sphere round its box.
                const float reach = scale.magnitude() / 2;
                if (!view.Touches(t.position(), reach)) {
                    if (opaque && casters.Touches(t.position(), reach))
                        add(Caster, static_cast<int>(r->shape),
                            Matrix4x4::TRS(t.position(), t.rotation(), scale).m, color,
                            scale.x * scale.y * scale.z > 0 && r->shape != MeshShape::Plane);
                    continue;
                }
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
                Vec3 size{s->flipX ? -1.0f : 1.0f, s->flipY ? -1.0f : 1.0f, 1};
                if (s->picture && s->picture->pixelsPerUnit > 0)
                    size = Vec3::Scale(size, Vec3(s->picture->rect.width / s->picture->pixelsPerUnit,
                                                  s->picture->rect.height / s->picture->pixelsPerUnit, 1));
                add(s->color.a < 0.999f ? SeeThrough : Opaque, kQuadShape, ModelOf(t, size), s->color);
            } else if (auto* p = ComponentCast<ParticleSystem>(c)) {
                if (p->enabled) sprites_.Add(*p, cameraPosition, cameraForward);
            } else if (auto* l = ComponentCast<LineRenderer>(c)) {
                if (!l->enabled) continue;
                for (int i = 0; i + 1 < l->positionCount(); ++i) {
                    const Vec3 a = l->WorldPosition(i), b = l->WorldPosition(i + 1);
                    const Vec3 along = b - a;
                    const float length = along.magnitude();
                    if (length < 1e-4f) continue;
                    const float n = static_cast<float>(std::max(1, l->positionCount() - 1));
                    const float w =
                        l->startWidth + (l->endWidth - l->startWidth) * (static_cast<float>(i) + 0.5f) / n;
                    add(l->color.a < 0.999f ? SeeThrough : Glow, static_cast<int>(MeshShape::Box),
                        Matrix4x4::TRS((a + b) * 0.5f, Quaternion::LookRotation(along), Vec3(w, w, length)).m,
                        l->color);
                }
            } else if (auto* light = ComponentCast<Light>(c)) {
                // The sun was found before the frame (FindSun); a lamp lights
                // only what it reaches, so one out of view is left out.
                if (!light->enabled || light->intensity <= 0 || light->lightType == LightType::Directional ||
                    !view.Touches(t.position(), std::max(light->range, 0.01f)))
                    continue;
                const Color lc = light->color;
                const Vec3 at = t.position();
                const Color lamp = LinearFromSrgb(lc);
                lights_.push_back(
                    {{at.x, at.y, at.z, std::max(light->range, 0.01f)},
                     {lamp.r * light->intensity, lamp.g * light->intensity, lamp.b * light->intensity, 1},
                     Vec3::Distance(at, cameraPosition)});
                const float glow = 0.3f + 0.15f * std::min(light->intensity, 4.0f);
                add(Glow, static_cast<int>(MeshShape::Sphere),
                    Matrix4x4::TRS(at, Quaternion::identity(), Vec3(glow, glow, glow)).m,
                    Color(lc.r, lc.g, lc.b, 0.9f));
            } else if (auto* gp = ComponentCast<GroundPlane>(c)) {
                if (!gp->enabled) continue;
                const Vec3 at{cameraPosition.x, t.position().y + gp->center.y - 0.002f, cameraPosition.z};
                add(Receiver, static_cast<int>(MeshShape::Plane),
                    Matrix4x4::TRS(at, Quaternion::identity(), Vec3(kGroundExtent, 1, kGroundExtent)).m,
                    ground);
            }
        }
        return true;
    });
    // The nearest lamps light the scene; the rest still glow.
    std::sort(lights_.begin(), lights_.end(),
              [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    if (lights_.size() > kMaxLights) lights_.resize(kMaxLights);
}

void SceneRenderer::Render(int width, int height)
{
    if (!warmedUp_) {
        WarmUp(width, height);
        warmedUp_ = true;
    }
    stats_ = {};
    View view;
    float nearPlane = 0.3f, farPlane = 1000, spread = 0, orthographicReach = 0;
    const Camera* camera = Camera::Drawing();
    const float aspect =
        camera != nullptr ? Camera::aspect() : static_cast<float>(width) / std::max(height, 1);
    const float diagonal = std::sqrt(1 + aspect * aspect); // of a screen one unit high
    if (camera != nullptr) {
        view.position = camera->gameObject()->transform()->position();
        view.rotation = camera->gameObject()->transform()->rotation();
        view.sky = camera->backgroundColor;
        view.projection = camera->projectionMatrix();
        nearPlane = camera->nearClipPlane;
        farPlane = camera->farClipPlane;
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * kDegrees);
        const float halfHeight = camera->orthographic ? camera->orthographicSize : nearPlane * tanHalf;
        view.nearReach = NearReach(nearPlane, halfHeight, aspect);
        if (camera->orthographic)
            orthographicReach = camera->orthographicSize * diagonal;
        else
            spread = tanHalf * diagonal;
    } else {
        view.projection = Matrix4x4::Perspective(60, aspect, nearPlane, farPlane);
        view.nearReach = NearReach(nearPlane, nearPlane * std::tan(30 * kDegrees), aspect);
        spread = std::tan(30 * kDegrees) * diagonal;
    }
    const Matrix4x4 viewMatrix = Matrix4x4::TRS(view.position, view.rotation, Vec3::one()).inverse();
    const Matrix4x4 viewProjection = view.projection * viewMatrix;
    models_.PrepareContentModels();
    FindSun();
    ModelPass::Counts counts;

    // The camera's background colour sets the sky: hazier and paler at the
    // horizon, where the fog takes the same colour, deeper overhead. The
    // ambient light comes from that sky above and from the ground below.
    // A level's atmosphere, where one stands, sets the sky, the haze and
    // the light in shade instead.
    const Atmosphere* air = Atmosphere::Current();
    if (air != nullptr) view.sky = air->skyColor;
    const Color sky = LinearFromSrgb(view.sky);
    const Color haze =
        air != nullptr ? LinearFromSrgb(air->hazeColor) : Color::Lerp(sky, Color(0.8f, 0.82f, 0.85f), 0.35f);
    const float fogDensity = air != nullptr ? std::max(air->fogDensity, 0.0f) : kFogDensity;
    const float shade = air != nullptr ? std::max(air->ambient, 0.0f) : 1.0f;
    const Color groundColor = [] {
        const Material* m = MaterialLibrary::Get().Find("Ground");
        return LinearFromSrgb(m != nullptr ? m->color : kDefaultGround);
    }();
    SkyColors colors{{sky.r * 0.7f, sky.g * 0.78f, sky.b * 0.95f},
                     {sunColor_[0], sunColor_[1], sunColor_[2]},
                     {-sunDirection_[0], -sunDirection_[1], -sunDirection_[2]}};
    const Color skyAmbient = Color::Lerp(sky, Color::white(), 0.4f);

    // The sun's shadow map over the near part of the view, its depth and
    // texture coordinates in 0..1 for the lookups.
    const Vec3 sunDirection(sunDirection_[0], sunDirection_[1], sunDirection_[2]);
    const Matrix4x4 sunViewProjection =
        FitSunShadow(ViewSliceSphere(view.position, view.rotation * Vec3::forward(), spread, nearPlane,
                                     std::min(kShadowDistance, farPlane), orthographicReach),
                     sunDirection, ShadowMap::kSize, kCasterReach);
    Matrix4x4 toTexture;
    for (int i = 0; i < 3; ++i) toTexture.at(i, i) = 0.5f, toTexture.at(i, 3) = 0.5f;
    // Without shadows, every point lands past the map's far end: sunlit.
    Matrix4x4 beyond;
    beyond.at(2, 2) = 0, beyond.at(2, 3) = 2;
    const Matrix4x4 shadowMatrix = shadows ? toTexture * sunViewProjection : beyond;
    Collect(view.position, view.rotation * Vec3::forward(), view.nearReach, ViewVolume(viewProjection),
            shadows ? ViewVolume(sunViewProjection) : ViewVolume(viewProjection));

    UploadLightTiles(viewProjection, width, height);
    UploadInstances();
    models_.Upload();
    sprites_.Upload(view.rotation * Vec3::right(), view.rotation * Vec3::up());
    FrameBlock frame{};
    std::copy(viewProjection.m.begin(), viewProjection.m.end(), frame.viewProjection);
    std::copy(sunViewProjection.m.begin(), sunViewProjection.m.end(), frame.sunViewProjection);
    std::copy(shadowMatrix.m.begin(), shadowMatrix.m.end(), frame.shadowMatrix);
    const auto put = [](float* to, float r, float g, float b, float a = 0) {
        to[0] = r, to[1] = g, to[2] = b, to[3] = a;
    };
    put(frame.sunDirection, sunDirection_[0], sunDirection_[1], sunDirection_[2]);
    put(frame.sunColor, sunColor_[0], sunColor_[1], sunColor_[2]);
    put(frame.skyAmbient, skyAmbient.r * 0.45f * shade, skyAmbient.g * 0.45f * shade,
        skyAmbient.b * 0.45f * shade);
    put(frame.groundAmbient, groundColor.r * 0.5f * shade, groundColor.g * 0.5f * shade,
        groundColor.b * 0.5f * shade);
    put(frame.camera, view.position.x, view.position.y, view.position.z);
    put(frame.fog, haze.r, haze.g, haze.b, fogDensity);
    put(frame.shadow, 1.0f / ShadowMap::kSize, kShadowDistance, 0);
    for (std::size_t i = 0; i < lights_.size(); ++i) { // at most kMaxLights
        std::copy(lights_[i].position, lights_[i].position + 4, frame.lightPosition[i]);
        std::copy(lights_[i].color, lights_[i].color + 4, frame.lightColor[i]);
    }
    UploadFrame(frameBuffer_, frame);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // The casters seen from the sun, pushed a little away from it so that
    // a lit face does not shadow itself.
    if (shadows) {
        shadow_.Begin();
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(3, 4);
        DrawPass(Opaque, true);
        DrawPass(Caster, true);
        models_.DrawSolid(true, counts);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
    DrawPass(Opaque);
    models_.DrawSolid(false, counts);
    DrawPass(Receiver);
    glDisable(GL_CULL_FACE);
    sky_.Draw(viewProjection.inverse(), colors);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawPass(SeeThrough);
    DrawSorted(counts);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawPass(Glow);
    if (const int triangles = sprites_.DrawAdditive(); triangles > 0) {
        ++counts.drawCalls;
        counts.triangles += triangles;
    }
    stats_.drawCalls += counts.drawCalls;
    stats_.triangles += counts.triangles;
    stats_.instances += counts.instances;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Camera* inset : Camera::Insets()) DrawInset(*inset, frame, width, height);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    for (GLuint binding : {kObjectsBinding, kFrameBinding, kJointsBinding})
        glBindBufferBase(GL_UNIFORM_BUFFER, binding, 0);
    for (GLenum unit : {kShadowUnit, kBaseColorUnit}) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SceneRenderer::DrawInset(const Camera& camera, FrameBlock frame, int width, int height)
{
    const int x = static_cast<int>(std::lround(camera.viewportX * static_cast<float>(width)));
    const int y = static_cast<int>(std::lround(camera.viewportY * static_cast<float>(height)));
    const int w = static_cast<int>(std::lround(camera.viewportWidth * static_cast<float>(width)));
    const int h = static_cast<int>(std::lround(camera.viewportHeight * static_cast<float>(height)));
    if (w <= 0 || h <= 0) return;
    const Transform& t = *camera.gameObject()->transform();
    const Matrix4x4 viewProjection =
        camera.projectionMatrix() * Matrix4x4::TRS(t.position(), t.rotation(), Vec3::one()).inverse();
    const ViewVolume volume(viewProjection);
    Collect(t.position(), t.forward(), camera.nearClipPlane, volume, volume, camera.mapView);
    // No lamps and no shadows: every point sunlit, no haze over a map.
    lights_.clear();
    UploadLightTiles(viewProjection, width, height);
    UploadInstances();
    std::copy(viewProjection.m.begin(), viewProjection.m.end(), frame.viewProjection);
    Matrix4x4 beyond;
    beyond.at(2, 2) = 0, beyond.at(2, 3) = 2;
    std::copy(beyond.m.begin(), beyond.m.end(), frame.shadowMatrix);
    const Vec3 at = t.position();
    frame.camera[0] = at.x, frame.camera[1] = at.y, frame.camera[2] = at.z;
    frame.fog[3] = 0;
    UploadFrame(frameBuffer_, frame);

    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glViewport(x, y, w, h);
    // Cleared straight to the colour on screen: a clear is not encoded as the programs' output is.
    glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    DrawPass(Opaque);
    DrawPass(Receiver);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawPass(SeeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void SceneRenderer::WarmUp(int width, int height)
{
    // Every shape in every pass, a tiny one far below the ground, then the
    // models' and sprites' programs, each in the states of a real frame;
    // the picture is cleared after.
    std::vector<std::vector<Instance>> kept[PassCount];
    for (int p = 0; p < PassCount; ++p) kept[p].swap(batches_[p]), batches_[p].resize(2 * kShapeCount);
    const std::array<float, 16> tiny =
        Matrix4x4::TRS(Vec3(0, -1000, 0), Quaternion::identity(), Vec3(0.01f, 0.01f, 0.01f)).m;
    for (int p : {Opaque, SeeThrough, Glow})
        for (auto& batch : batches_[p]) batch.push_back({tiny});
    UploadInstances();
    const FrameBlock frame{};
    UploadFrame(frameBuffer_, frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    shadow_.Begin();
    glEnable(GL_POLYGON_OFFSET_FILL);
    DrawPass(Opaque, true);
    models_.WarmUp(true, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    DrawPass(Opaque);
    models_.WarmUp(false, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawPass(SeeThrough);
    models_.WarmUp(false, true);
    sprites_.WarmUp();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    DrawPass(Glow);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (int p = 0; p < PassCount; ++p) batches_[p].swap(kept[p]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = {};
}

void SceneRenderer::DrawSorted(ModelPass::Counts& counts)
{
    // The models' blended parts and the laid-over particle systems,
    // farthest first; the shapes' see-through batches went before them.
    sorted_.clear();
    for (int i = 0; i < models_.blendedCount(); ++i)
        sorted_.push_back({models_.BlendedDistance(i), false, i});
    for (int i = 0; i < sprites_.layeredCount(); ++i)
        sorted_.push_back({sprites_.LayeredDistance(i), true, i});
    std::sort(sorted_.begin(), sorted_.end(),
              [](const SeeThroughItem& a, const SeeThroughItem& b) { return a.distance > b.distance; });
    for (const SeeThroughItem& item : sorted_) {
        if (!item.sprites) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            models_.DrawBlended(item.index, counts);
        } else if (const int triangles = sprites_.DrawLayered(item.index); triangles > 0) {
            ++counts.drawCalls;
            counts.triangles += triangles;
        }
    }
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

void SceneRenderer::DrawPass(Pass pass, bool casters)
{
    // Closed opaque shapes first with their back faces culled (they lie
    // behind the front ones, so culling them changes nothing but the
    // work); then everything seen from both sides.
    for (int batchIndex = 0; batchIndex < 2 * kShapeCount; ++batchIndex) {
        const std::vector<Instance>& batch = batches_[pass][static_cast<std::size_t>(batchIndex)];
        if (batch.empty()) continue;
        const int shape = batchIndex % kShapeCount;
        if (batchIndex < kShapeCount)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        const ShapeBuffers& s = shapes_[static_cast<std::size_t>(shape)];
        const DrawUniforms& u = drawUniforms_[casters ? 1 : 0][s.flat ? 1 : 0];
        glUseProgram((casters ? depthPrograms_ : programs_)[s.flat ? 1 : 0]);
        if (!casters) glUniform1i(u.unlit, pass == Glow ? 1 : 0);
        glBindVertexArray(s.vao);
        glUniform1i(u.copies, s.copies);
        const int count = static_cast<int>(batch.size());
        const int first = firsts_[pass][static_cast<std::size_t>(batchIndex)];
        // A block's worth of whole groups at a time.
        const int chunk = ChunkObjects() / s.copies * s.copies;
        for (int start = first; start < first + count; start += chunk) {
            const int base = start - start % alignObjects_;
            glBindBufferRange(GL_UNIFORM_BUFFER, 0, instanceBuffer_,
                              static_cast<GLintptr>(base * static_cast<int>(sizeof(Instance))),
                              static_cast<GLsizeiptr>(blockObjects_ * static_cast<int>(sizeof(Instance))));
            // Whole groups as instances, then the objects left over as the
            // first copies of one more group.
            const int objects = std::min(chunk, first + count - start);
            const int groups = objects / s.copies, rest = objects % s.copies;
            if (groups > 0) {
                glUniform1i(u.first, start - base);
                glDrawElementsInstanced(GL_TRIANGLES, s.copies * s.indicesPerCopy, GL_UNSIGNED_SHORT, nullptr,
                                        groups);
                ++stats_.drawCalls;
                stats_.triangles += groups * s.copies * s.indicesPerCopy / 3;
            }
            if (rest > 0) {
                glUniform1i(u.first, start - base + groups * s.copies);
                glDrawElements(GL_TRIANGLES, rest * s.indicesPerCopy, GL_UNSIGNED_SHORT, nullptr);
                ++stats_.drawCalls;
                stats_.triangles += rest * s.indicesPerCopy / 3;
            }
        }
        if (!casters) stats_.instances += count;
    }
}

} // namespace patrol
