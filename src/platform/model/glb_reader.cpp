/*
 * Turns the bytes of a binary glTF file into a Model in the engine's left-handed axes, which means
 * negating x. ReadGlb checks the JSON depth, lets tinygltf parse through Load, then runs the
 * Reader's steps over the parsed document; each step fills its part of the Model, and the first
 * failure leaves one error text and a Model with only its name and file. Nodes, Meshes and Skins
 * must run before SkinsFit, which looks across all three. Accessor data goes through Read, which
 * holds the range checks. The same GlbReadOptions decides in LoadImage, Primitive and Textures
 * whether vertex data and pixels are kept.
 */
#include "platform/model/glb_reader.h"

#include "platform/model/model.h"
#include "platform/net/image_decoder.h"
#include "platform/net/texture.h"

// The library's implementation is compiled here, once, without its file
// system (a model never opens other files), its own image decoders (images
// go through the engine's checked decoder) or its writer.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream> // the library's writer needs it even without a file system
#include <limits>
#include <tiny_gltf.h>

namespace patrol {
namespace {

namespace tg = tinygltf;

// Beyond these a file is refused: no model of the game comes near them, and
// a hostile count must not turn into a huge allocation.
constexpr std::size_t kMaxNodes = 4096;
// 2,097,152 elements, which also keeps the counts that Primitive narrows to int well in range.
constexpr std::size_t kMaxElements = 1u << 21; // per accessor
// Bounds both the length of a skin's joint list and the joint numbers in vertices, so 255 is the
// highest joint number that can be stored.
constexpr int kMaxJoints = 256;
// Objects and arrays count together: the 65th bracket open at once is refused.
constexpr int kMaxJsonDepth = 64;

// Holds references only, so the parsed document, the options and the error string must outlive it.
// The steps that ReadGlb calls have written the error text whenever they return false. They are
// const because they change the Model passed in and not the reader.
struct Reader {
    const tg::Model& m;
    const GlbReadOptions& options;
    std::string& error;

    // Returns false so that a check can report and leave in one statement. A const method may
    // still write here, since the member is a reference.
    bool Fail(std::string text) const
    {
        error = std::move(text);
        return false;
    }

    // 0 marks an element type that is not read, such as a 2x2 or 3x3 matrix. Read refuses it,
    // because its callers ask for widths of 1, 2, 3, 4 or 16.
    static int ComponentCount(int type)
    {
        switch (type) {
        case TINYGLTF_TYPE_SCALAR:
            return 1;
        case TINYGLTF_TYPE_VEC2:
            return 2;
        case TINYGLTF_TYPE_VEC3:
            return 3;
        case TINYGLTF_TYPE_VEC4:
            return 4;
        case TINYGLTF_TYPE_MAT4:
            return 16;
        default:
            return 0;
        }
    }

    // 0 marks a component type that is not read, such as a signed 32-bit integer or a double; Read
    // tests for it before it works out any sizes.
    static int ComponentBytes(int componentType)
    {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
        }
    }

    // One component as a float: normalised integers map to 0..1 (or -1..1).
    static double Component(const unsigned char* p, int componentType, bool normalized)
    {
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied rather than read through a float pointer, because p may lie at any address in
            // the buffer and need not be aligned.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[0] / 255.0 : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<signed char>(p[0]);
            // -128 / 127 is about -1.008, so the clamp makes -128 and -127 both come out as -1.
            // The short case below does the same.
            return normalized ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0, -1.0) : v;
        }
        // The normalized flag is not looked at here. The value comes back as a whole number, which
        // a double holds exactly while a float would round large indices.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0;
        }
    }

    // The accessor's elements as doubles, `width` per element (the accessor
    // must have exactly that many components), every byte range checked.
    bool Read(int index, int width, std::vector<double>& out, const char* what) const
    {
        const std::string where = std::string(what) + " (accessor " + std::to_string(index) + ")";
        if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size())
            return Fail(where + ": no such accessor");
        const tg::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
        if (a.sparse.isSparse) return Fail(where + ": sparse accessors are not supported");
        const int components = ComponentCount(a.type);
        const int bytes = ComponentBytes(a.componentType);
        if (components != width || bytes == 0) return Fail(where + ": unexpected element type");
        // Has to come before the assign below, which allocates count * width doubles: at the
        // limit, 4x4 matrices already take 256 MiB.
        if (a.count > kMaxElements) return Fail(where + ": too many elements");
        const std::size_t elementBytes = static_cast<std::size_t>(components * bytes);
        out.assign(a.count * static_cast<std::size_t>(width), 0.0);
        if (a.bufferView < 0) return true; // all zeros, as the format says
        if (static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size())
            return Fail(where + ": no such buffer view");
        const tg::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m.buffers.size())
            return Fail(where + ": no such buffer");
        const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
        // A stride of 0 means that elements are packed without gaps. A float VEC3 has 12 element
        // bytes; in a view that interleaves it with other attributes the stride may be 32, which
        // steps over the rest of the vertex.
        const std::size_t stride = v.byteStride != 0 ? v.byteStride : elementBytes;
        // Subtracting byteOffset from the buffer size, instead of adding it to byteLength, keeps a
        // huge length from wrapping round; the first test has already shown that the subtraction
        // cannot go below 0. A stride under the element size would make elements overlap.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset ||
            stride < elementBytes || stride > 252)
            return Fail(where + ": buffer view out of range");
        // An empty accessor is left out, because count - 1 would wrap to a huge number.
        if (a.count > 0) {
            // The last element needs its own bytes only, not a whole stride. Ten float VEC3s at
            // stride 32 end 9 * 32 + 12 = 300 bytes after the accessor's offset.
            const std::size_t last = a.byteOffset + (a.count - 1) * stride + elementBytes;
            // The sum in last could itself have wrapped for huge inputs, so the offset and the
            // count are each held against the view as well.
            if (a.byteOffset > v.byteLength || (a.count - 1) > (v.byteLength / stride) || last > v.byteLength)
                return Fail(where + ": elements run past their buffer view");
        }
        const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
        for (std::size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < components; ++c)
                out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = Component(
                    base + i * stride + static_cast<std::size_t>(c * bytes), a.componentType, a.normalized);
        return true;
    }

    // True for an empty vector, so Pose can test all transform parts at once, whether or not the
    // node has them.
    static bool Finite(const std::vector<double>& v)
    {
        return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
    }

    // Null for -1, which is what Attribute gives for a missing name, as well as for an index past
    // the end. The result must be tested before use.
    const tg::Accessor* AccessorAt(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m.accessors.size()
                   ? &m.accessors[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    // Swaps path, bracket and quoting characters and control bytes for underscores, one for one:
    // "Arm/L" becomes "Arm_L". Bytes from 0x80 up stay, which keeps UTF-8 names whole; without the
    // unsigned cast a signed char would be negative there and fall under 0x20.
    static std::string SafeName(const std::string& raw, const std::string& fallback)
    {
        std::string name = raw.empty() ? fallback : raw;
        for (char& c : name)
            if (c == '/' || c == '#' || c == '@' || c == '[' || c == ']' || c == '"' || c == '\\' ||
                static_cast<unsigned char>(c) < 0x20)
                c = '_';
        return name;
    }

    // Copies the nodes, derives parents from the file's child lists, then collects the roots and
    // settles the names. One parent at most for each node and no loops make the result a set of
    // trees.
    bool Nodes(Model& out) const
    {
        if (m.nodes.size() > kMaxNodes) return Fail("too many nodes");
        // Sized in full before the loop, because a child may have a higher index than its parent
        // and its parent field is written when the parent is visited. It also keeps the node
        // reference below valid.
        out.nodes.resize(m.nodes.size());
        for (std::size_t i = 0; i < m.nodes.size(); ++i) {
            const tg::Node& n = m.nodes[i];
            ModelNode& node = out.nodes[i];
            node.name = SafeName(n.name, "Node" + std::to_string(i));
            // -1 means no mesh. Meshes and skins are not converted yet, so the index is checked
            // against the file's lists; Meshes and Skins later add one entry for each source entry
            // in the same order, and the number stays right.
            if (n.mesh >= static_cast<int>(m.meshes.size()) || n.mesh < -1)
                return Fail("node " + std::to_string(i) + ": no such mesh");
            if (n.skin >= static_cast<int>(m.skins.size()) || n.skin < -1)
                return Fail("node " + std::to_string(i) + ": no such skin");
            node.mesh = n.mesh;
            node.skin = n.skin;
            if (!Pose(n, node)) return Fail("node " + std::to_string(i) + ": a bad transform");
            for (int c : n.children) {
                if (c < 0 || static_cast<std::size_t>(c) >= m.nodes.size() ||
                    static_cast<std::size_t>(c) == i)
                    return Fail("node " + std::to_string(i) + ": no such child " + std::to_string(c));
                // The first listing has already set the parent, so this also catches a child that
                // one node lists twice.
                if (out.nodes[static_cast<std::size_t>(c)].parent >= 0)
                    return Fail("node " + std::to_string(c) + " has two parents");
                out.nodes[static_cast<std::size_t>(c)].parent = static_cast<int>(i);
                node.children.push_back(c);
            }
        }
        // A chain of parents that comes back on itself has no root to hang from.
        for (std::size_t i = 0; i < out.nodes.size(); ++i) {
            // Among N nodes a chain without a loop has at most N - 1 parents, so going past N
            // steps proves a loop.
            std::size_t steps = 0;
            for (int p = out.nodes[i].parent; p >= 0; p = out.nodes[static_cast<std::size_t>(p)].parent)
                if (++steps > out.nodes.size())
                    return Fail("node " + std::to_string(i) + " is its own ancestor");
        }
        // A negative defaultScene means that the file names none; the first scene is taken then.
        const int scene = m.defaultScene >= 0 ? m.defaultScene : 0;
        if (!m.scenes.empty()) {
            if (static_cast<std::size_t>(scene) >= m.scenes.size()) return Fail("no such scene");
            for (int r : m.scenes[static_cast<std::size_t>(scene)].nodes) {
                // A root with a parent, or one named twice, would put the same node into the tree
                // at two places.
                if (r < 0 || static_cast<std::size_t>(r) >= out.nodes.size() ||
                    out.nodes[static_cast<std::size_t>(r)].parent >= 0 ||
                    std::find(out.roots.begin(), out.roots.end(), r) != out.roots.end())
                    return Fail("the scene names a bad root node " + std::to_string(r));
                out.roots.push_back(r);
            }
        } else {
            // A file without scenes hangs every parentless node at the top. When there is a scene,
            // nodes it does not reach stay in out.nodes but cannot be found from the roots.
            for (std::size_t i = 0; i < out.nodes.size(); ++i)
                if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
        }
        // Siblings get distinct names, so that a path names one of them.
        auto distinct = [&](const std::vector<int>& siblings) {
            for (std::size_t a = 0; a < siblings.size(); ++a) {
                ModelNode& node = out.nodes[static_cast<std::size_t>(siblings[a])];
                // Only earlier siblings are compared, so the first one keeps its name: three
                // called Wheel become Wheel, Wheel_2 and Wheel_3. Each try starts again from the
                // file's name, so the third does not end up as Wheel_2_3.
                for (int k = 2;; ++k) {
                    const bool taken =
                        std::any_of(siblings.begin(), siblings.begin() + static_cast<long>(a), [&](int s) {
                            return out.nodes[static_cast<std::size_t>(s)].name == node.name;
                        });
                    if (!taken) break;
                    node.name = SafeName(m.nodes[static_cast<std::size_t>(siblings[a])].name, "Node") + "_" +
                                std::to_string(k);
                }
            }
        };
        distinct(out.roots);
        // Roots have no parent and so are in no child list, and a child is in just one. No node is
        // therefore renamed by two passes.
        for (const ModelNode& n : out.nodes) distinct(n.children);
        return true;
    }

    // The node's local pose, mirrored into the engine's left-handed axes.
    static bool Pose(const tg::Node& n, ModelNode& node)
    {
        if (!Finite(n.matrix) || !Finite(n.translation) || !Finite(n.rotation) || !Finite(n.scale))
            return false;
        // A matrix takes precedence over separate parts. Any length other than 16 or 0 is refused
        // below.
        if (n.matrix.size() == 16) {
            Matrix4x4 mat;
            // glTF stores matrices column by column; the straight copy relies on Matrix4x4 keeping
            // m in the same order.
            for (std::size_t i = 0; i < 16; ++i) mat.m[i] = static_cast<float>(n.matrix[i]);
            Decompose(Mirror(mat), node.translation, node.rotation, node.scale);
            return true;
        }
        if (!n.matrix.empty()) return false;
        // A part that the file leaves out keeps the value ModelNode starts with, while one of the
        // wrong length fails the node.
        if (n.translation.size() == 3)
            node.translation =
                Vec3(-static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                     static_cast<float>(n.translation[2]));
        else if (!n.translation.empty())
            return false;
        if (n.rotation.size() == 4)
            node.rotation = MirrorRotation(n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]);
        else if (!n.rotation.empty())
            return false;
        // Scale needs no change of sign: each factor stretches along its own axis, and the mirror
        // maps every axis onto itself.
        if (n.scale.size() == 3)
            node.scale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                              static_cast<float>(n.scale[2]));
        else if (!n.scale.empty())
            return false;
        return true;
    }

    // Mirroring x keeps the sense of a turn about x and reverses turns about y and z, so y and z
    // change sign. A quarter turn about y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707). A
    // length near 0 has no direction to keep and gives the identity.
    static Quaternion MirrorRotation(double x, double y, double z, double w)
    {
        const double len = std::sqrt(x * x + y * y + z * z + w * w);
        if (!(len > 1e-9)) return Quaternion::identity();
        return Quaternion(static_cast<float>(x / len), static_cast<float>(-y / len),
                          static_cast<float>(-z / len), static_cast<float>(w / len));
    }

    // The same matrix seen through the x mirror: S * m * S, S = diag(-1, 1, 1, 1).
    static Matrix4x4 Mirror(Matrix4x4 mat)
    {
        // Negates row 0 and column 0 except where they cross: the entry at (0, 0) would be negated
        // twice and so keeps its sign. The x translation at (0, 3) is among those that flip.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if ((r == 0) != (c == 0)) mat.at(r, c) = -mat.at(r, c);
        return mat;
    }

    // Translation, rotation and scale of an affine matrix without shear.
    static void Decompose(const Matrix4x4& mat, Vec3& t, Quaternion& q, Vec3& s)
    {
        t = Vec3(mat.at(0, 3), mat.at(1, 3), mat.at(2, 3));
        Vec3 axis[3];
        for (int c = 0; c < 3; ++c) axis[c] = Vec3(mat.at(0, c), mat.at(1, c), mat.at(2, c));
        s = Vec3(axis[0].magnitude(), axis[1].magnitude(), axis[2].magnitude());
        // Lengths are not negative, so a matrix that mirrors shows only in the sign of its
        // determinant. The axis it mirrored cannot be told afterwards, so x takes the minus and
        // the rotation makes up the difference: diag(1, -1, 1) becomes scale (-1, 1, 1) with a
        // half turn about z.
        if (Vec3::Dot(Vec3::Cross(axis[0], axis[1]), axis[2]) < 0) s.x = -s.x;
        const float sc[3] = {s.x, s.y, s.z};
        float r[3][3];
        for (int c = 0; c < 3; ++c) {
            // An axis scaled to almost nothing gives a zero column instead of a division by zero.
            const float k = std::fabs(sc[c]) > 1e-12f ? 1.0f / sc[c] : 0.0f;
            r[0][c] = axis[c].x * k;
            r[1][c] = axis[c].y * k;
            r[2][c] = axis[c].z * k;
        }
        const float trace = r[0][0] + r[1][1] + r[2][2];
        double x, y, z, w;
        // Each branch starts from a quaternion part that is surely not small, since the others are
        // divided by it. The identity has trace 3, so k is 0.25 and w is 1. A half turn about x
        // has trace -1 and takes the next branch, where k is 4 and x is 1.
        if (trace > 0) {
            const double k = 0.5 / std::sqrt(trace + 1.0);
            w = 0.25 / k;
            x = (r[2][1] - r[1][2]) * k;
            y = (r[0][2] - r[2][0]) * k;
            z = (r[1][0] - r[0][1]) * k;
        } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
            const double k = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[0][0] - r[1][1] - r[2][2]));
            w = (r[2][1] - r[1][2]) / k;
            x = 0.25 * k;
            y = (r[0][1] + r[1][0]) / k;
            z = (r[0][2] + r[2][0]) / k;
        } else if (r[1][1] > r[2][2]) {
            const double k = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[1][1] - r[0][0] - r[2][2]));
            w = (r[0][2] - r[2][0]) / k;
            x = (r[0][1] + r[1][0]) / k;
            y = 0.25 * k;
            z = (r[1][2] + r[2][1]) / k;
        } else {
            const double k = 2.0 * std::sqrt(std::max(0.0, 1.0 + r[2][2] - r[0][0] - r[1][1]));
            w = (r[1][0] - r[0][1]) / k;
            x = (r[0][2] + r[2][0]) / k;
            y = (r[1][2] + r[2][1]) / k;
            z = 0.25 * k;
        }
        const double len = std::sqrt(x * x + y * y + z * z + w * w);
        // A part that is not finite makes len not finite, and the identity then stands in.
        // Otherwise the division takes out the rounding left by the float columns.
        q = std::isfinite(len) && len > 1e-9
                ? Quaternion(static_cast<float>(x / len), static_cast<float>(y / len),
                             static_cast<float>(z / len), static_cast<float>(w / len))
                : Quaternion::identity();
    }

    // Adds one entry for each material of the file in the same order, because primitives name
    // materials by index.
    bool Materials(Model& out) const
    {
        for (const tg::Material& src : m.materials) {
            ModelMaterial mat;
            mat.name = src.name;
            const auto& f = src.pbrMetallicRoughness.baseColorFactor;
            // A factor of the wrong length or with a number that is not finite is passed over, and
            // ModelMaterial's own colour stays.
            if (f.size() == 4 && Finite(f))
                mat.baseColor = Color(static_cast<float>(f[0]), static_cast<float>(f[1]),
                                      static_cast<float>(f[2]), static_cast<float>(f[3]));
            const int texture = src.pbrMetallicRoughness.baseColorTexture.index;
            // The index counts the file's textures, not its images, and -1 means none. Textures
            // adds one entry for each of them, so the number also fits out.textures when pixels
            // are kept.
            if (texture >= static_cast<int>(m.textures.size()) || texture < -1)
                return Fail("material \"" + src.name + "\": no such texture");
            mat.baseColorTexture = texture;
            mat.texCoord = src.pbrMetallicRoughness.baseColorTexture.texCoord;
            const auto& e = src.emissiveFactor;
            if (e.size() == 3 && Finite(e))
                mat.emissive =
                    Color(static_cast<float>(e[0]), static_cast<float>(e[1]), static_cast<float>(e[2]), 1);
            // Any other word reads as opaque, so an unknown mode does not fail the file.
            mat.alphaMode = src.alphaMode == "BLEND"  ? AlphaMode::Blend
                            : src.alphaMode == "MASK" ? AlphaMode::Mask
                                                      : AlphaMode::Opaque;
            mat.alphaCutoff = std::isfinite(src.alphaCutoff) ? static_cast<float>(src.alphaCutoff) : 0.5f;
            mat.doubleSided = src.doubleSided;
            out.materials.push_back(std::move(mat));
        }
        return true;
    }

    // Adds one entry for each texture of the file, null where there is no usable picture, so that
    // baseColorTexture still points at the right one. Textures that share an image each get their
    // own copy of the pixels.
    void Textures(Model& out) const
    {
        if (!options.keepVertexData) return;
        for (const tg::Texture& t : m.textures) {
            std::shared_ptr<const Texture> image;
            if (t.source >= 0 && static_cast<std::size_t>(t.source) < m.images.size()) {
                const tg::Image& src = m.images[static_cast<std::size_t>(t.source)];
                // An image that LoadImage left alone does not pass here. The size test ties the
                // pixels to the stated width and height: 64 by 32 must have 8192 bytes.
                if (src.width > 0 && src.height > 0 && src.component == 4 &&
                    src.image.size() ==
                        static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4) {
                    auto tex = std::make_shared<Texture>();
                    tex->width = src.width;
                    tex->height = src.height;
                    tex->pixels.assign(src.image.begin(), src.image.end());
                    tex->name = out.name + "/" + (src.name.empty() ? std::to_string(t.source) : src.name);
                    image = std::move(tex);
                }
            }
            out.textures.push_back(std::move(image));
        }
    }

    // Keeps the file's order and adds an entry even for a mesh without primitives, so that a
    // node's mesh index needs no translation.
    bool Meshes(Model& out) const
    {
        for (std::size_t mi = 0; mi < m.meshes.size(); ++mi) {
            const tg::Mesh& src = m.meshes[mi];
            ModelMesh mesh;
            mesh.name = src.name;
            for (const tg::Primitive& p : src.primitives) {
                ModelPrimitive prim;
                if (!Primitive(p, prim, mi)) return false;
                mesh.primitives.push_back(std::move(prim));
            }
            out.meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // -1 stands for a missing attribute; AccessorAt turns it into null, and the optional
    // attributes test for it before they call Read.
    static int Attribute(const tg::Primitive& p, const char* name)
    {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    }

    // Works at two depths. Without keepVertexData only the counts and bounds matter, and normals,
    // colours, joints and index values are not even checked. With it, the attributes are read one
    // after another into the same scratch vector and must each have as many elements as POSITION.
    bool Primitive(const tg::Primitive& p, ModelPrimitive& prim, std::size_t mesh) const
    {
        const std::string where = "mesh " + std::to_string(mesh);
        // Triangles are glTF's default mode, so an unset -1 passes too.
        if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES)
            return Fail(where + ": only triangle lists are read");
        if (p.material >= static_cast<int>(m.materials.size()) || p.material < -1)
            return Fail(where + ": no such material");
        prim.material = p.material;
        const int position = Attribute(p, "POSITION");
        const tg::Accessor* pa = AccessorAt(position);
        if (pa == nullptr) return Fail(where + ": a primitive without positions");
        // Capped before it is narrowed to int, because this count comes straight from the file and
        // has not been through Read yet.
        prim.vertexCount = static_cast<int>(std::min(pa->count, kMaxElements));
        const tg::Accessor* ia = AccessorAt(p.indices);
        if (p.indices >= 0 && ia == nullptr) return Fail(where + ": no such index accessor");
        // Without indices every three vertices in turn form a triangle. 36 entries give 12
        // triangles; a remainder is dropped here and refused further down, where the index data is
        // built.
        prim.triangleCount =
            static_cast<int>(std::min(ia != nullptr ? ia->count : pa->count, kMaxElements) / 3);

        const bool bounded = pa->minValues.size() == 3 && pa->maxValues.size() == 3 &&
                             Finite(pa->minValues) && Finite(pa->maxValues);
        // The file's own limits spare reading the vertices. An x range of -1 to 3 becomes -3 to 1.
        // Without usable limits the positions are read and measured below, even if they are not
        // kept.
        if (!options.keepVertexData && bounded) {
            // Mirrored: the file's largest x is our smallest.
            prim.boundsMin = Vec3(-static_cast<float>(pa->maxValues[0]), static_cast<float>(pa->minValues[1]),
                                  static_cast<float>(pa->minValues[2]));
            prim.boundsMax = Vec3(-static_cast<float>(pa->minValues[0]), static_cast<float>(pa->maxValues[1]),
                                  static_cast<float>(pa->maxValues[2]));
            return true;
        }
        std::vector<double> v;
        if (!Read(position, 3, v, "POSITION")) return false;
        if (!Finite(v)) return Fail(where + ": positions are not finite");
        const std::size_t count = v.size() / 3;
        std::vector<Vec3> positions(count);
        for (std::size_t i = 0; i < count; ++i)
            positions[i] = Vec3(-static_cast<float>(v[i * 3]), static_cast<float>(v[i * 3 + 1]),
                                static_cast<float>(v[i * 3 + 2]));
        if (count > 0) {
            // Starts from a real vertex, because starting from zero would pull the origin into the
            // box of a mesh that lies away from it.
            prim.boundsMin = prim.boundsMax = positions[0];
            for (const Vec3& q : positions) {
                prim.boundsMin = Vec3(std::min(prim.boundsMin.x, q.x), std::min(prim.boundsMin.y, q.y),
                                      std::min(prim.boundsMin.z, q.z));
                prim.boundsMax = Vec3(std::max(prim.boundsMax.x, q.x), std::max(prim.boundsMax.y, q.y),
                                      std::max(prim.boundsMax.z, q.z));
            }
        }
        // Reached when the positions were read only to measure the bounds.
        if (!options.keepVertexData) return true;
        // The local vector must not be used after the move; the checks below compare against
        // count, which was taken earlier.
        prim.positions = std::move(positions);

        // Normals take the same x mirror as the positions, or they would no longer stand on their
        // surfaces.
        if (const int a = Attribute(p, "NORMAL"); a >= 0) {
            if (!Read(a, 3, v, "NORMAL")) return false;
            if (v.size() != count * 3) return Fail(where + ": NORMAL has another count than POSITION");
            prim.normals.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                prim.normals[i] = Vec3(-static_cast<float>(v[i * 3]), static_cast<float>(v[i * 3 + 1]),
                                       static_cast<float>(v[i * 3 + 2]))
                                      .normalized();
        }
        // Texture coordinates do not depend on the axes and are kept as they are, with no flip of
        // v.
        if (const int a = Attribute(p, "TEXCOORD_0"); a >= 0) {
            if (!Read(a, 2, v, "TEXCOORD_0")) return false;
            if (v.size() != count * 2) return Fail(where + ": TEXCOORD_0 has another count than POSITION");
            prim.uvs.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                prim.uvs[i] = Vec2(static_cast<float>(v[i * 2]), static_cast<float>(v[i * 2 + 1]));
        }
        if (const int a = Attribute(p, "COLOR_0"); a >= 0) {
            const tg::Accessor* ca = AccessorAt(a);
            // Colours may have three or four components, and three get an alpha of 1. Any other
            // type, or a bad index, goes on with 4 and is refused by Read.
            const int width = ca != nullptr && ca->type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
            if (!Read(a, width, v, "COLOR_0")) return false;
            if (v.size() != count * static_cast<std::size_t>(width))
                return Fail(where + ": COLOR_0 has another count than POSITION");
            prim.colors.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const double* c = &v[i * static_cast<std::size_t>(width)];
                prim.colors[i] =
                    Color(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                          width == 4 ? static_cast<float>(c[3]) : 1.0f);
            }
        }
        const int joints = Attribute(p, "JOINTS_0");
        const int weights = Attribute(p, "WEIGHTS_0");
        if ((joints >= 0) != (weights >= 0)) return Fail(where + ": JOINTS_0 and WEIGHTS_0 come together");
        if (joints >= 0) {
            if (!Read(joints, 4, v, "JOINTS_0")) return false;
            if (v.size() != count * 4) return Fail(where + ": JOINTS_0 has another count than POSITION");
            prim.joints.resize(count);
            // Here i counts single numbers, not vertices: i = 13 is slot 1 of vertex 3.
            for (std::size_t i = 0; i < count * 4; ++i) {
                // Only the general limit can be tested here. How many joints there really are
                // depends on the skin of the node that uses the mesh, which SkinsFit looks at
                // later.
                if (v[i] < 0 || v[i] >= kMaxJoints) return Fail(where + ": a joint index out of range");
                prim.joints[i / 4][i % 4] = static_cast<std::uint16_t>(v[i]);
            }
            if (!Read(weights, 4, v, "WEIGHTS_0")) return false;
            if (v.size() != count * 4 || !Finite(v)) return Fail(where + ": WEIGHTS_0 does not fit POSITION");
            prim.weights.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // Negative weights count as 0 and the rest are scaled to a sum of 1: (2, 1, 1, -1)
                // becomes (0.5, 0.25, 0.25, 0). When nothing positive is left the first joint
                // takes the full weight, so the vertex still follows something.
                double sum = 0;
                for (int k = 0; k < 4; ++k) sum += std::max(0.0, v[i * 4 + static_cast<std::size_t>(k)]);
                for (int k = 0; k < 4; ++k)
                    prim.weights[i][static_cast<std::size_t>(k)] =
                        sum > 0
                            ? static_cast<float>(std::max(0.0, v[i * 4 + static_cast<std::size_t>(k)]) / sum)
                            : (k == 0 ? 1.0f : 0.0f);
            }
        }
        // The order of the three corners is kept, so the x mirror turns the file's
        // counter-clockwise front faces into clockwise ones.
        if (p.indices >= 0) {
            if (!Read(p.indices, 1, v, "indices")) return false;
            if (v.size() % 3 != 0) return Fail(where + ": indices do not make whole triangles");
            prim.indices.resize(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                // The bound is the number of vertices really read, so a stored index cannot point
                // past the vertex arrays.
                if (v[i] < 0 || v[i] >= static_cast<double>(count))
                    return Fail(where + ": an index past the vertices");
                prim.indices[i] = static_cast<std::uint32_t>(v[i]);
            }
        } else {
            if (count % 3 != 0) return Fail(where + ": vertices do not make whole triangles");
            prim.indices.resize(count);
            // Numbering the vertices in order fills indices for this kind of primitive too, so
            // both kinds come out in one form.
            for (std::size_t i = 0; i < count; ++i) prim.indices[i] = static_cast<std::uint32_t>(i);
        }
        return true;
    }

    // The order of the joints must be kept: vertices name them by their place in this list, and
    // inverseBindMatrices runs parallel to it.
    bool Skins(Model& out) const
    {
        for (std::size_t si = 0; si < m.skins.size(); ++si) {
            const tg::Skin& src = m.skins[si];
            const std::string where = "skin " + std::to_string(si);
            ModelSkin skin;
            skin.name = src.name;
            if (src.joints.empty() || src.joints.size() > static_cast<std::size_t>(kMaxJoints))
                return Fail(where + ": needs 1 to " + std::to_string(kMaxJoints) + " joints");
            for (int j : src.joints) {
                if (j < 0 || static_cast<std::size_t>(j) >= m.nodes.size())
                    return Fail(where + ": no such joint node");
                skin.joints.push_back(j);
            }
            if (src.skeleton >= static_cast<int>(m.nodes.size()) || src.skeleton < -1)
                return Fail(where + ": no such skeleton node");
            skin.skeleton = src.skeleton;
            // A skin without matrices has the identity for each joint, as glTF defines it.
            skin.inverseBindMatrices.assign(skin.joints.size(), Matrix4x4::identity());
            if (src.inverseBindMatrices >= 0) {
                std::vector<double> v;
                if (!Read(src.inverseBindMatrices, 16, v, "inverseBindMatrices")) return false;
                // The count must match exactly: 3 joints need 48 numbers, and surplus matrices are
                // refused like missing ones.
                if (v.size() != skin.joints.size() * 16 || !Finite(v))
                    return Fail(where + ": inverseBindMatrices do not fit the joints");
                for (std::size_t j = 0; j < skin.joints.size(); ++j) {
                    Matrix4x4 mat;
                    for (std::size_t k = 0; k < 16; ++k) mat.m[k] = static_cast<float>(v[j * 16 + k]);
                    // Mirrored in the same way as the node poses it is combined with; mixing the
                    // two kinds of axes would tear the skin apart.
                    skin.inverseBindMatrices[j] = Mirror(mat);
                }
            }
            out.skins.push_back(std::move(skin));
        }
        return true;
    }

    // A skinned vertex names joints by their place in its node's skin.
    bool SkinsFit(const Model& out) const
    {
        // Checked for each node, because nodes with different skins may share one mesh. Without
        // kept vertex data the joint lists are empty and nothing can fail here.
        for (std::size_t i = 0; i < out.nodes.size(); ++i) {
            const ModelNode& n = out.nodes[i];
            if (n.mesh < 0) continue;
            const std::size_t joints =
                n.skin >= 0 ? out.skins[static_cast<std::size_t>(n.skin)].joints.size() : 0;
            for (const ModelPrimitive& p : out.meshes[static_cast<std::size_t>(n.mesh)].primitives)
                for (const auto& j : p.joints)
                    for (std::uint16_t k : j)
                        if (k >= joints)
                            return Fail("node " + std::to_string(i) + ": a vertex names joint " +
                                        std::to_string(k) + " of a skin with " + std::to_string(joints));
        }
        return true;
    }

    // Builds one clip from each animation. SampleChannel searches the times and indexes the values
    // without checks of its own, so the order of the keys and the number of values are settled
    // here, before a channel is stored.
    bool Clips(Model& out) const
    {
        for (std::size_t ai = 0; ai < m.animations.size(); ++ai) {
            const tg::Animation& src = m.animations[ai];
            const std::string where = "animation " + std::to_string(ai);
            AnimationClip clip;
            clip.name = src.name.empty() ? "Clip" + std::to_string(ai) : src.name;
            for (const tg::AnimationChannel& c : src.channels) {
                if (c.target_path == "weights") continue; // morph targets are not drawn
                ClipChannel ch;
                if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= m.nodes.size())
                    return Fail(where + ": a channel for no node");
                ch.node = c.target_node;
                int width = 3;
                if (c.target_path == "translation")
                    ch.path = ClipPath::Translation;
                else if (c.target_path == "rotation")
                    ch.path = ClipPath::Rotation, width = 4;
                else if (c.target_path == "scale")
                    ch.path = ClipPath::Scale;
                else
                    return Fail(where + ": unknown channel path \"" + c.target_path + "\"");
                if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= src.samplers.size())
                    return Fail(where + ": no such sampler");
                const tg::AnimationSampler& s = src.samplers[static_cast<std::size_t>(c.sampler)];
                // Any word other than these two reads as linear, which is also glTF's default.
                ch.interpolation = s.interpolation == "STEP"          ? ClipInterpolation::Step
                                   : s.interpolation == "CUBICSPLINE" ? ClipInterpolation::CubicSpline
                                                                      : ClipInterpolation::Linear;
                std::vector<double> times, values;
                // Cubic outputs are read as a plain run of elements, three to a key: in-tangent,
                // value, out-tangent. SampleChannel expects them in that order.
                if (!Read(s.input, 1, times, "animation input") ||
                    !Read(s.output, width, values, "animation output"))
                    return false;
                if (times.empty() || !Finite(times) || !Finite(values))
                    return Fail(where + ": keys without times or not finite");
                // Strictly ascending, since SampleChannel finds its pair of keys with a binary
                // search and two values at one time would leave nothing to blend over.
                for (std::size_t k = 1; k < times.size(); ++k)
                    if (!(times[k] > times[k - 1])) return Fail(where + ": key times do not ascend");
                if (times.front() < 0) return Fail(where + ": a key before time 0");
                // A cubic rotation takes 4 * 3 = 12 numbers a key, so 5 keys need 60 values.
                const std::size_t perKey = static_cast<std::size_t>(width) *
                                           (ch.interpolation == ClipInterpolation::CubicSpline ? 3 : 1);
                if (values.size() != times.size() * perKey)
                    return Fail(where + ": outputs do not fit the inputs");
                ch.times.assign(times.begin(), times.end());
                ch.values.resize(values.size());
                for (std::size_t i = 0; i < values.size(); ++i) {
                    // The component repeats every width numbers, so the tangents of a cubic
                    // channel are mirrored along with its values.
                    const std::size_t component = i % static_cast<std::size_t>(width);
                    // The x mirror: translations negate x, rotations y and z.
                    const bool negate = ch.path == ClipPath::Translation ? component == 0
                                        : ch.path == ClipPath::Rotation  ? (component == 1 || component == 2)
                                                                         : false;
                    ch.values[i] = static_cast<float>(negate ? -values[i] : values[i]);
                }
                // The clip lasts as long as its longest channel. A shorter channel holds its last
                // key for the rest, because SampleChannel clamps.
                clip.length = std::max(clip.length, ch.times.back());
                clip.channels.push_back(std::move(ch));
            }
            Events(src.extras, clip);
            out.clips.push_back(std::move(clip));
        }
        return true;
    }

    // {"events": [{"time": 0.4, "name": "FootDown"}, ...]}; entries that do
    // not fit are skipped.
    static void Events(const tg::Value& extras, AnimationClip& clip)
    {
        if (!extras.IsObject() || !extras.Has("events")) return;
        const tg::Value& list = extras.Get("events");
        if (!list.IsArray()) return;
        // The limit counts the entries looked at, skipped ones included, so nothing after the
        // 256th is read.
        for (std::size_t i = 0; i < list.ArrayLen() && i < 256; ++i) {
            const tg::Value& e = list.Get(static_cast<int>(i));
            if (!e.IsObject() || !e.Has("time") || !e.Has("name")) continue;
            const tg::Value& t = e.Get("time");
            const tg::Value& n = e.Get("name");
            if (!t.IsNumber() || !n.IsString() || !std::isfinite(t.GetNumberAsDouble())) continue;
            clip.events.push_back({static_cast<float>(t.GetNumberAsDouble()), n.Get<std::string>()});
        }
        // The file may list events in any order. A stable sort keeps the file's order among events
        // at the same time.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
};

// The library hands every embedded image here; only the window keeps pixels.
bool LoadImage(tg::Image* image, const int, std::string* err, std::string*, int, int,
               const unsigned char* bytes, int size, void* user)
{
    const auto& options = *static_cast<const GlbReadOptions*>(user);
    // Returns true with the image untouched, because false would make the library refuse the whole
    // file.
    if (!options.keepVertexData || size <= 0) return true;
    DecodedImage d =
        DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
    if (!d.ok) {
        // A picture that does not decode leaves its texture unset; the model still loads.
        (void)err;
        return true;
    }
    // Describes the pixels as four channels of 8 bits, the form that Textures asks for before it
    // keeps an image.
    image->width = d.texture->width;
    image->height = d.texture->height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(d.texture->pixels);
    return true;
}

// The JSON chunk's nesting, outside strings: the library reads `extras`
// recursively, so a deep one must be refused before it gets there.
bool ShallowJson(std::string_view bytes)
{
    // The JSON text starts at byte 20, after the 12-byte file header and the first chunk's length
    // and type.
    if (bytes.size() < 20) return true; // the library refuses it
    std::uint32_t length;
    // The length is stored little-endian and copied without a swap, so the machine must be
    // little-endian too.
    std::memcpy(&length, bytes.data() + 12, 4);
    // A length that claims more than the file holds is cut to the bytes that are there, so the
    // scan stays inside.
    const std::string_view json = bytes.substr(20, std::min<std::size_t>(length, bytes.size() - 20));
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skipping the byte after a backslash keeps an escaped quote from ending the string.
            // Brackets within strings do not count: {"a":"[["} has depth 1.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// Runs the library over the bytes and brings its failures down to one error text. Warnings are
// collected but neither fail the load nor reach the caller.
bool Load(tg::Model& m, std::string_view bytes, const GlbReadOptions& options, std::string& error)
{
    tg::TinyGLTF loader;
    // The library's user pointer is not const, hence the cast; LoadImage only reads through it.
    // The options must stay alive until the parse is done.
    loader.SetImageLoader(&LoadImage, const_cast<GlbReadOptions*>(&options));
    std::string err, warn;
    bool ok = false;
    try {
        ok =
            loader.LoadBinaryFromMemory(&m, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()), "", tg::REQUIRE_VERSION);
    } catch (const std::exception& e) {
        // An exception from the parser becomes an ordinary failure, with ok still false.
        err = e.what();
    }
    if (ok) return true;
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    error = err.empty() ? "not a glTF binary file" : err;
    return false;
}

} // namespace

// The caller sets name and file in out beforehand; both survive success and failure, and
// everything else is replaced. The size and nesting checks come first because they must hold
// before the library sees the bytes.
bool ReadGlb(std::string_view bytes, const GlbReadOptions& options, Model& out, std::string& error)
{
    // Copied before out is reset. Textures later puts the name in front of its texture names.
    const std::string name = out.name, file = out.file;
    out = Model{};
    out.name = name;
    out.file = file;
    // Load casts the size to unsigned int for the library, which would cut a larger one short
    // without a word.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return error = "file too large", false;
    if (!ShallowJson(bytes)) return error = "JSON nested too deep", false;
    tg::Model m;
    if (!Load(m, bytes, options, error)) return false;
    // A required extension changes how the file has to be read, and none is handled here.
    // Extensions that are merely used do not stop the load.
    if (!m.extensionsRequired.empty()) {
        error = "needs the extension " + m.extensionsRequired.front();
        return false;
    }
    Reader r{m, options, error};
    // The chain stops at the first failure, so its message is the one that stays. SkinsFit indexes
    // the meshes and skins by the numbers in the nodes and so has to come after all three.
    if (!r.Nodes(out) || !r.Materials(out) || !r.Meshes(out) || !r.Skins(out) || !r.SkinsFit(out) ||
        !r.Clips(out)) {
        // Earlier steps may already have filled their parts, and the caller must not be left with
        // half a model.
        out = Model{};
        out.name = name;
        out.file = file;
        return false;
    }
    // Left until nothing can fail any more, so pixels are not copied for a model that is then
    // thrown away.
    r.Textures(out);
    out.hasVertexData = options.keepVertexData;
    return true;
}

} // namespace patrol
