#pragma once
// The object tree that content gets for a model ("model": "horse" on an
// object), written as a prefab document so that the blueprint reader builds
// it, checks it and applies overrides to it like any prefab: the object gets
// a ModelInstance, and one child object per node of the model's scene, each
// with its transform and, where the node has a mesh, a MeshRenderer or (with
// a skin) a SkinnedMeshRenderer naming it. A model that cannot be read gives
// a tree of one child, "Box", whose renderer stands in as its collider's box.
#include <string>
#include <string_view>

namespace patrol {

struct Model;

std::string ModelTreeJson(const Model& model);
std::string ModelFallbackJson(std::string_view name);

} // namespace patrol
