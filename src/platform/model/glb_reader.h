#pragma once
// Reads a binary glTF 2.0 file (.glb) into a Model. The bytes come from
// content, which may be damaged or hostile, so every index, accessor and
// buffer range is checked before it is read; a bad file is an error, never a
// crash. External files are never opened: a model's buffers and images live
// inside the .glb (or in data: URIs).
#include <string>
#include <string_view>

namespace patrol {

struct Model;

struct GlbReadOptions {
    // Vertex arrays, indices and decoded texture pixels; without them only
    // nodes, skins, clips, materials and the primitives' bounds are kept.
    bool keepVertexData = false;
};

// False with `error` saying what is wrong (no file name: the caller adds it).
// `out` is left empty on failure.
bool ReadGlb(std::string_view bytes, const GlbReadOptions& options, Model& out, std::string& error);

} // namespace patrol
