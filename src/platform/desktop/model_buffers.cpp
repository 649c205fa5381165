/*
 * Copies model primitives and pictures to the GPU once and hands out the same names from then on.
 * Of packs a primitive's separate arrays into one interleaved vertex buffer, fills in what the
 * model lacks and records the layout in a vertex array; TextureOf falls back to one shared white
 * pixel. Both caches are keyed by address, so a model must stay alive and unchanged while its
 * entries are in use, and uploading needs a current OpenGL context.
 */
#include "platform/desktop/model_buffers.h"

#include "platform/model/model.h"
#include "platform/net/texture.h"

#include <cstddef>
#include <epoxy/gl.h>
#include <vector>

namespace patrol {
namespace {

// One vertex as the GPU reads it, 72 bytes: 16 floats and four 16-bit joint numbers. Of takes its
// attribute offsets from this struct, and the slot numbers there must match the shaders' inputs.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
    float weights[4];
    std::uint16_t joints[4];
};

// Normals for a primitive that brings none: each corner gets the sum of its
// triangles' face normals (their sizes weight them).
std::vector<Vec3> FaceNormals(const ModelPrimitive& p)
{
    std::vector<Vec3> normals(p.positions.size());
    // The bound passes over one or two indices left at the end that make no whole triangle.
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const Vec3 a = p.positions[p.indices[i]], b = p.positions[p.indices[i + 1]],
                   c = p.positions[p.indices[i + 2]];
        // Left at its full length, twice the triangle's area, so that a triangle of area 2 counts
        // four times as much as one of area 0.5.
        const Vec3 n = Vec3::Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[p.indices[i + static_cast<std::size_t>(k)]] += n;
    }
    // A corner that no triangle uses, or whose face normals cancel out, has a zero sum and no
    // direction, so it gets up instead.
    for (Vec3& n : normals) n = n.sqrMagnitude() > 0 ? n.normalized() : Vec3::up();
    return normals;
}

// Every texture of a model goes up the same way (sRGB, filtered through
// mipmaps, repeating), so a driver that compiles a shader variant per kind
// of texture compiles one for them all. Rows top to bottom, as glTF's
// texture coordinates count them: the first row uploaded is v = 0.
unsigned UploadTexture(int width, int height, const std::uint8_t* pixels)
{
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete
    // and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return name;
}

} // namespace

ModelBuffers::~ModelBuffers()
{
    for (auto& [primitive, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    for (auto& [texture, name] : textures_) glDeleteTextures(1, &name);
    if (white_ != 0) glDeleteTextures(1, &white_);
}

const ModelBuffers::Mesh* ModelBuffers::Of(const ModelPrimitive& p)
{
    if (auto it = meshes_.find(&p); it != meshes_.end()) return &it->second;
    if (p.positions.empty() || p.indices.empty()) return nullptr;
    const std::vector<Vec3> faceNormals = p.normals.empty() ? FaceNormals(p) : std::vector<Vec3>();
    // A reference, so the model's own normals are not copied. When present they must be at least
    // as many as the positions, since the loop reads one for each vertex.
    const std::vector<Vec3>& normals = p.normals.empty() ? faceNormals : p.normals;
    std::vector<Vertex> vertices(p.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        const Vec3 at = p.positions[i], n = normals[i];
        // Defaults for what the arrays below do not reach: texture coordinate 0, white, and the
        // full weight on joint 0.
        v = {{at.x, at.y, at.z}, {n.x, n.y, n.z}, {0, 0}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 0, 0}};
        if (i < p.uvs.size()) v.uv[0] = p.uvs[i].x, v.uv[1] = p.uvs[i].y;
        if (i < p.colors.size()) {
            const Color c = p.colors[i];
            v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        }
        // Weights and joints are taken only together, so real weights never meet default joint
        // numbers.
        if (i < p.weights.size() && i < p.joints.size())
            for (int k = 0; k < 4; ++k) {
                v.weights[k] = p.weights[i][static_cast<std::size_t>(k)];
                v.joints[k] = p.joints[i][static_cast<std::size_t>(k)];
            }
    }
    Mesh m;
    m.indexCount = static_cast<int>(p.indices.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices); // part of the vertex array's state
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    constexpr GLsizei kStride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(4);
    // The integer form keeps joint numbers whole for use as indices; the plain form would hand the
    // shader floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, kStride, at(offsetof(Vertex, joints)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, weights)));
    // Unbound at once, since a later index buffer binding would otherwise replace the one stored
    // in this vertex array.
    glBindVertexArray(0);
    // A std::map does not move its entries, so the pointer stays good while more meshes are added;
    // ModelPass holds such pointers in its lists.
    return &(meshes_[&p] = m);
}

unsigned ModelBuffers::White()
{
    // The stand-in for an untextured part, made like every model texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    if (white_ == 0) white_ = UploadTexture(1, 1, white);
    return white_;
}

unsigned ModelBuffers::TextureOf(const std::shared_ptr<const Texture>& texture)
{
    // The size check keeps the upload from reading past the pixels: a 2 × 2 picture must bring
    // exactly 16 bytes.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
        return White();
    if (auto it = textures_.find(texture.get()); it != textures_.end()) return it->second;
    return textures_[texture.get()] = UploadTexture(texture->width, texture->height, texture->pixels.data());
}

void ModelBuffers::Prepare(const Model& model)
{
    for (const ModelMesh& mesh : model.meshes)
        for (const ModelPrimitive& p : mesh.primitives) Of(p);
    for (const auto& texture : model.textures) TextureOf(texture);
}

} // namespace patrol
