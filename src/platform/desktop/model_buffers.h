#pragma once
// The GPU's copies of the models' meshes and textures: a vertex array per
// primitive (positions, normals, texture coordinates, vertex colours, and
// joints and weights where skinned) and a texture per picture, in sRGB
// with mipmaps. Made the first time they are asked for; Prepare makes a
// whole model's at once, so that loading a scene, not its first frame,
// pays for them.
#include <map>
#include <memory>

namespace patrol {

struct Model;
struct ModelPrimitive;
struct Texture;

class ModelBuffers {
public:
    struct Mesh {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };

    ModelBuffers() = default;
    ~ModelBuffers(); // with the context it was used in still current
    ModelBuffers(const ModelBuffers&) = delete;
    ModelBuffers& operator=(const ModelBuffers&) = delete;

    // Null for a primitive without vertex data.
    const Mesh* Of(const ModelPrimitive& primitive);
    // The texture's name (a plain white one for none or a picture that did
    // not decode).
    unsigned TextureOf(const std::shared_ptr<const Texture>& texture);
    unsigned White();
    void Prepare(const Model& model);

private:
    std::map<const ModelPrimitive*, Mesh> meshes_;
    std::map<const Texture*, unsigned> textures_;
    unsigned white_ = 0;
};

} // namespace patrol
