/*
 * Draws a frame's models, both lit and as shadow casters. Clear empties the lists, Add sorts each
 * primitive that is seen or casts into rigid batches, skinned draws or blended parts, and Upload
 * packs their matrices into two uniform buffers. Only then may DrawSolid and DrawBlended run,
 * since they bind ranges of those buffers. Rigid parts with the same mesh and look share instanced
 * draws; skinned parts are drawn singly. Init must succeed first, and WarmUp wipes the lists, so
 * it belongs outside the run from Add to the last draw.
 */
#include "platform/desktop/model_pass.h"

#include "platform/anim/material.h"
#include "platform/anim/renderer.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/srgb.h"
#include "platform/desktop/world_shaders.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/scene/content.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <filesystem>

namespace patrol {
namespace {

// A model's triangles, read into the engine's left-handed axes, wind the
// other way round from the engine's own shapes on screen.
constexpr GLenum kFrontFace = GL_CCW;

// Lets one 64-byte entry carry both the matrix and the colour. Elements 3, 7, 11 and 15 are the
// bottom row, which is 0, 0, 0, 1 for any TRS matrix, so nothing is lost as long as the shader
// puts that row back.
std::array<float, 16> WithColor(const Matrix4x4& m, Color c)
{
    std::array<float, 16> o = m.m;
    o[3] = c.r, o[7] = c.g, o[11] = c.b, o[15] = c.a;
    return o;
}

} // namespace

ModelPass::~ModelPass()
{
    for (auto& kind : programs_)
        for (Program& p : kind)
            if (p.id != 0) glDeleteProgram(p.id);
    if (objectBuffer_ != 0) glDeleteBuffers(1, &objectBuffer_);
    if (jointBuffer_ != 0) glDeleteBuffers(1, &jointBuffer_);
}

// The defines give the shaders the same block sizes that the draws bind: four vectors for each
// object and kMaxJoints matrices for each skin. Changing one side alone would make the shader read
// outside the bound range.
bool ModelPass::Init(int blockObjects, int alignObjects, std::string& error)
{
    blockObjects_ = blockObjects;
    alignObjects_ = alignObjects;
    GLint alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    const int bytes = kMaxJoints * 64;
    const int step = std::max(alignment, 1);
    // Each skin's block is bound at its own offset, so its size is rounded up to the driver's
    // alignment and then counted in floats. Ten joints, for example, take 640 bytes; an alignment
    // of 256 makes that 768 bytes, or 192 floats.
    jointStride_ = (bytes + step - 1) / step * step / 4;
    const std::string sizes = "#define OBJECT_VECTORS " + std::to_string(blockObjects * 4) +
                              "\n#define MAX_JOINTS " + std::to_string(kMaxJoints) + "\n";
    const std::string lit = std::string(kFrameBlock) + kShading + kModelFragmentShader;
    const std::string vertex = std::string(kFrameBlock) + kModelVertexShader;
    for (int casters = 0; casters < 2; ++casters)
        for (int v = 0; v < VariantCount; ++v) {
            std::string defines = sizes;
            if (v == SkinnedOpaque || v == SkinnedMask) defines += "#define SKINNED\n";
            if (v == RigidMask || v == SkinnedMask) defines += "#define MASK\n";
            if (casters != 0) defines += "#define CASTER\n";
            Program& p = programs_[casters][v];
            p.id = CompileProgram(vertex.c_str(), casters != 0 ? kModelDepthFragmentShader : lit.c_str(),
                                  error, defines);
            if (p.id == 0) return false;
            BindProgramSlots(p.id);
            // A uniform that a variant does not use gets location -1, which OpenGL ignores when it
            // is set.
            p.first = glGetUniformLocation(p.id, "uFirst");
            p.baseColor = glGetUniformLocation(p.id, "uBaseColor");
            p.emissive = glGetUniformLocation(p.id, "uEmissive");
            p.cutoff = glGetUniformLocation(p.id, "uAlphaCutoff");
        }
    glGenBuffers(1, &objectBuffer_);
    glGenBuffers(1, &jointBuffer_);
    return true;
}

void ModelPass::Clear()
{
    // The keys stay and only their object lists are emptied, so the vectors keep their memory for
    // the next frame; DrawSolid passes over the empty ones.
    for (auto& [key, r] : rigid_) r.objects.clear();
    for (auto& [key, r] : casterOnly_) r.objects.clear();
    rigidBlended_.clear();
    skinned_.clear();
    blended_.clear();
    joints_.clear();
}

// Takes the material's own colour and picture, or a default colour and no picture for a number out
// of range. A material named in the renderer's slot replaces red, green and blue but keeps the
// picture, and the two alphas multiply: 0.5 and 0.5 give 0.25.
ModelPass::Surface ModelPass::SurfaceOf(const Renderer& renderer, const Model& model, int material)
{
    if (material < 0 || static_cast<std::size_t>(material) >= model.materials.size())
        return {ModelMaterial{}.baseColor, -1};
    const ModelMaterial& own = model.materials[static_cast<std::size_t>(material)];
    Surface s{own.baseColor, own.baseColorTexture};
    if (const Material* slot = renderer.ModelSlot(material)) {
        const Color named = LinearFromSrgb(slot->color);
        s.color = Color(named.r, named.g, named.b, own.baseColor.a * named.a);
    }
    return s;
}

// The renderer must have a loaded model and a transform, as both are used unchecked, and `mesh`
// must belong to that model, because its material numbers are looked up there. Culling goes by
// primitive, so parts of one mesh may end up in different lists or in none.
void ModelPass::Add(const Renderer& renderer, const ModelMesh& mesh, Vec3 camera, const ViewVolume& view,
                    const ViewVolume& casters)
{
    const Model& model = *renderer.loadedModel();
    const Transform& t = *renderer.transform();
    auto* skinned = ComponentCast<SkinnedMeshRenderer>(const_cast<Renderer*>(&renderer));
    // A skinned renderer that yields no matrices is drawn as a rigid one, placed by its transform.
    const bool bent = skinned != nullptr && skinned->JointMatrices(jointScratch_) && !jointScratch_.empty();
    const Vec3 scale = t.lossyScale();
    const Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), scale);
    // The largest axis covers the sphere under uneven scale: (1, 3, -2) stretches the radius by 3.
    const float stretch = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    // Where this skin's matrices start in joints_, or -1 until one of its primitives passes the
    // culling, so a skin out of sight uploads nothing.
    int joints = -1;
    for (const ModelPrimitive& p : mesh.primitives) {
        const ModelBuffers::Mesh* gpu = buffers_.Of(p);
        if (gpu == nullptr) continue;
        const bool known = p.material >= 0 && static_cast<std::size_t>(p.material) < model.materials.size();
        const ModelMaterial material =
            known ? model.materials[static_cast<std::size_t>(p.material)] : ModelMaterial{};
        const Surface surface = SurfaceOf(renderer, model, p.material);
        const Color color = surface.color;
        std::shared_ptr<const Texture> picture;
        if (surface.texture >= 0 && static_cast<std::size_t>(surface.texture) < model.textures.size())
            picture = model.textures[static_cast<std::size_t>(surface.texture)];
        Look look;
        look.texture = buffers_.TextureOf(picture);
        look.emissive = material.emissive;
        look.mode = static_cast<int>(material.alphaMode);
        look.cutoff = material.alphaCutoff;
        look.cull = !material.doubleSided;
        // An odd number of negative scales turns the triangles' winding round: (-1, 1, 1) has the
        // product -1 and is mirrored, (-1, -1, 1) has 1 and is not. A bent skin is placed by its
        // joint matrices, so the transform's scale does not count for it.
        look.mirrored = !bent && scale.x * scale.y * scale.z < 0;
        const bool blend = material.alphaMode == AlphaMode::Blend;
        const Vec3 centre = bent ? jointScratch_[0].MultiplyPoint((p.boundsMin + p.boundsMax) * 0.5f)
                                 : world.MultiplyPoint((p.boundsMin + p.boundsMax) * 0.5f);
        // A bent skin may reach past its bind pose's bounds: half as far again.
        const float reach = (p.boundsMax - p.boundsMin).magnitude() / 2 * stretch * (bent ? 1.5f : 1.0f);
        const bool seen = view.Touches(centre, reach);
        // Blended parts are left out of the caster pass, so out of view they are dropped even
        // where a solid part would be kept for its shadow.
        if (!seen && (blend || !casters.Touches(centre, reach))) continue;
        if (bent) {
            if (joints < 0) {
                // The skin's matrices once for all its primitives.
                joints = static_cast<int>(joints_.size());
                // Grows by a whole stride, padding included, so that the next skin's block also
                // starts at an offset the driver accepts.
                joints_.resize(joints_.size() + static_cast<std::size_t>(jointStride_));
                const std::size_t n = std::min<std::size_t>(jointScratch_.size(), kMaxJoints);
                // The draw binds the full block, so all kMaxJoints places are filled: identity
                // past the skin's own joints, while joints beyond the limit are cut off.
                for (std::size_t j = 0; j < kMaxJoints; ++j) {
                    const Matrix4x4 m = j < n ? jointScratch_[j] : Matrix4x4::identity();
                    std::copy(m.m.begin(), m.m.end(), joints_.begin() + joints + static_cast<long>(j * 16));
                }
            }
            // Blended skins join this list too, and blended_ refers to them by index because a
            // growing vector moves its elements. DrawSolid tells them apart by their mode.
            skinned_.push_back({gpu, look, color, joints});
            if (blend)
                blended_.push_back(
                    {Vec3::Distance(centre, camera), true, static_cast<int>(skinned_.size() - 1)});
        } else if (blend) {
            // A blended part is a batch of its own, so that it can be drawn at its place in the
            // order of distance.
            Rigid r{gpu, look, {WithColor(world, color)}, 0};
            rigidBlended_.push_back(std::move(r));
            blended_.push_back(
                {Vec3::Distance(centre, camera), false, static_cast<int>(rigidBlended_.size() - 1)});
        } else {
            // Everything that must be equal for parts to share an instanced draw. The matrix and
            // the colour are left out because each instance brings its own: ten copies in ten
            // colours still make one batch.
            const Key key{&p,        look.texture, look.emissive.r, look.emissive.g, look.emissive.b,
                          look.mode, look.cutoff,  look.cull,       look.mirrored};
            // Parts in view go to rigid_, which both the lit and the caster pass draw; casterOnly_
            // holds those out of view that may still throw a shadow into it.
            Rigid& r = (seen ? rigid_ : casterOnly_)[key];
            r.mesh = gpu;
            r.look = look;
            r.objects.push_back(WithColor(world, color));
        }
    }
}

// Lays the batches end to end in one buffer and notes where each begins: batches of 3, 5 and 2
// objects start at 0, 3 and 8. It must run after the last Add, because a later one would leave
// those starts and the buffers out of date.
void ModelPass::Upload()
{
    objects_.clear();
    for (auto* rigid : {&rigid_, &casterOnly_})
        for (auto& [key, r] : *rigid) {
            r.first = static_cast<int>(objects_.size());
            objects_.insert(objects_.end(), r.objects.begin(), r.objects.end());
        }
    for (Rigid& r : rigidBlended_) {
        r.first = static_cast<int>(objects_.size());
        objects_.insert(objects_.end(), r.objects.begin(), r.objects.end());
    }
    if (!objects_.empty()) {
        constexpr auto kBytes = static_cast<GLsizeiptr>(sizeof(std::array<float, 16>));
        glBindBuffer(GL_UNIFORM_BUFFER, objectBuffer_);
        // A whole block of room past the end, so every bound block lies within.
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(objects_.size() + blockObjects_) * kBytes,
                     nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(objects_.size()) * kBytes,
                        objects_.data());
    }
    if (!joints_.empty()) {
        glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer_);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(joints_.size() * sizeof(float)),
                     joints_.data(), GL_STREAM_DRAW);
    }
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

// Sets all the state a Look governs, so that draws may follow in any order. The front face stays
// as set here until the caller puts it back.
void ModelPass::Use(const Program& p, const Look& look)
{
    glUseProgram(p.id);
    if (p.emissive >= 0) glUniform3f(p.emissive, look.emissive.r, look.emissive.g, look.emissive.b);
    if (p.cutoff >= 0) glUniform1f(p.cutoff, look.cutoff);
    glActiveTexture(GL_TEXTURE0 + kBaseColorUnit);
    glBindTexture(GL_TEXTURE_2D, look.texture);
    glActiveTexture(GL_TEXTURE0);
    if (look.cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glFrontFace(look.mirrored ? (kFrontFace == GL_CW ? GL_CCW : GL_CW) : kFrontFace);
}

void ModelPass::DrawRigid(Rigid& r, bool casters, Counts& counts)
{
    const Program& p = programs_[casters ? 1 : 0]
                                [r.look.mode == static_cast<int>(AlphaMode::Mask) ? RigidMask : RigidOpaque];
    Use(p, r.look);
    glBindVertexArray(r.mesh->vao);
    const int count = static_cast<int>(r.objects.size());
    // A range may start only at a multiple of alignObjects_, so up to alignObjects_ - 1 objects
    // before the wanted one are bound with it, and a draw leaves room for them. Blocks of 256 and
    // an alignment of 4 give chunks of 253. The block must hold at least alignObjects_ objects, or
    // the loop would not advance.
    const int chunk = blockObjects_ - (alignObjects_ - 1);
    constexpr int kBytes = sizeof(std::array<float, 16>);
    for (int start = r.first; start < r.first + count; start += chunk) {
        // With those numbers, 300 objects from 10 on go out as 253, bound from 8 with uFirst 2,
        // and then 47 from 263 on, bound from 260 with uFirst 3.
        const int base = start - start % alignObjects_;
        glBindBufferRange(GL_UNIFORM_BUFFER, kObjectsBinding, objectBuffer_,
                          static_cast<GLintptr>(base) * kBytes,
                          static_cast<GLsizeiptr>(blockObjects_) * kBytes);
        const int objects = std::min(chunk, r.first + count - start);
        glUniform1i(p.first, start - base);
        glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr, objects);
        ++counts.drawCalls;
        counts.triangles += objects * r.mesh->indexCount / 3;
    }
    // Counted in the lit pass only, or an object would count again for its shadow.
    if (!casters) counts.instances += count;
}

void ModelPass::DrawSkinned(const Skinned& s, bool casters, Counts& counts)
{
    const Program& p =
        programs_[casters ? 1 : 0]
                 [s.look.mode == static_cast<int>(AlphaMode::Mask) ? SkinnedMask : SkinnedOpaque];
    Use(p, s.look);
    // A skinned part has no entry in the object buffer, so its colour travels as a uniform.
    glUniform4f(p.baseColor, s.color.r, s.color.g, s.color.b, s.color.a);
    // The start is counted in floats and the offset in bytes, hence the 4; a matrix takes 64
    // bytes.
    glBindBufferRange(GL_UNIFORM_BUFFER, kJointsBinding, jointBuffer_, static_cast<GLintptr>(s.joints) * 4,
                      static_cast<GLsizeiptr>(kMaxJoints) * 64);
    glBindVertexArray(s.mesh->vao);
    glDrawElements(GL_TRIANGLES, s.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++counts.drawCalls;
    counts.triangles += s.mesh->indexCount / 3;
    if (!casters) ++counts.instances;
}

void ModelPass::DrawSolid(bool casters, Counts& counts)
{
    for (auto& [key, r] : rigid_)
        if (!r.objects.empty()) DrawRigid(r, casters, counts);
    if (casters)
        for (auto& [key, r] : casterOnly_)
            if (!r.objects.empty()) DrawRigid(r, casters, counts);
    for (const Skinned& s : skinned_)
        if (s.look.mode != static_cast<int>(AlphaMode::Blend)) DrawSkinned(s, casters, counts);
    // A mirrored part leaves the other winding set, so the front face is put back for whatever is
    // drawn next.
    glFrontFace(GL_CCW);
}

// Draws a single entry of blended_, which Add fills without regard to distance, so the order on
// screen is that of the calls.
void ModelPass::DrawBlended(int i, Counts& counts)
{
    const Blended& b = blended_[static_cast<std::size_t>(i)];
    if (b.skinned)
        DrawSkinned(skinned_[static_cast<std::size_t>(b.index)], false, counts);
    else
        DrawRigid(rigidBlended_[static_cast<std::size_t>(b.index)], false, counts);
    glFrontFace(GL_CCW);
}

// Draws a tiny triangle with the programs, since drivers may put off part of their work on a
// program until its first draw. It goes through Clear and Upload as a frame does, so whatever was
// added before is lost.
void ModelPass::WarmUp(bool casters, bool blended)
{
    if (warmUp_.positions.empty()) {
        warmUp_.positions = {Vec3(0, 0, 0), Vec3(0.01f, 0, 0), Vec3(0, 0.01f, 0)};
        warmUp_.joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
        warmUp_.weights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
        warmUp_.indices = {0, 1, 2};
    }
    // The buffers are cached under warmUp_'s address, so it has to be a member and not a local.
    const ModelBuffers::Mesh* mesh = buffers_.Of(warmUp_);
    Clear();
    joints_.assign(static_cast<std::size_t>(jointStride_), 0.0f);
    // Elements 0, 5, 10 and 15 are the diagonal of joint 0's matrix. The triangle puts its full
    // weight on that joint, so the others may stay zero.
    for (int i = 0; i < 4; ++i) joints_[static_cast<std::size_t>(i * 5)] = 1; // identity
    Look look;
    look.texture = buffers_.White();
    // Gives Upload one object to place at the start of the buffer. The batches below never pass
    // through Upload; their first of 0 points at this entry.
    rigidBlended_.push_back({mesh, look, {Matrix4x4::identity().m}, 0});
    Upload();
    Counts ignored;
    for (int mode : {0, 1}) {
        if (blended && mode != 0) continue; // blended parts use the opaque programs
        look.mode = mode;
        Rigid r{mesh, look, {Matrix4x4::identity().m}, 0};
        DrawRigid(r, casters, ignored);
        DrawSkinned({mesh, look, Color::white(), 0}, casters, ignored);
    }
    glFrontFace(GL_CCW);
    Clear();
}

// Runs once for each content root. The root is noted before loading, so a model that fails is not
// tried again until the root changes.
void ModelPass::PrepareContentModels()
{
    if (Content::root() == preparedRoot_) return;
    preparedRoot_ = Content::root();
    std::error_code ec;
    // The name is only a filler: asking for some model's path tells which folder holds them.
    const std::filesystem::path folder = std::filesystem::path(Content::ModelPath("x")).parent_path();
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".glb") continue;
        std::string error;
        // A model that cannot be read is told of by the renderer that names it.
        if (const Model* m = ModelLibrary::Get().Find(entry.path().stem().string(), error))
            buffers_.Prepare(*m);
    }
}

} // namespace patrol
