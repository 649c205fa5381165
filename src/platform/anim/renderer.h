#pragma once
// What makes an object visible as a shape: the shape, its size in the
// object's local units (scaled by its transform) and its material slots by
// name (see MaterialLibrary). Drawn only while enabled and active. The
// concrete components are MeshRenderer and SkinnedMeshRenderer.
#include "platform/anim/mesh_shape.h"
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

struct Material;

class Renderer : public Behaviour {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};                 // local units: box edges, or diameter × height × diameter
    std::vector<std::string> materials; // slot names; replace the whole list or use SetMaterial

    void OnEnable() override;

    // The first slot's name, or empty.
    const std::string& material() const;
    // Slot `index` gets `name`; index 0 of an empty list adds the slot. An
    // index past the end logs a line and changes nothing.
    void SetMaterial(int index, const std::string& name);
    void SetMaterial(const std::string& name) { SetMaterial(0, name); }
    // What slot `index` draws (unknown names: magenta, logged once).
    const Material& ResolvedMaterial(int index) const;

    static void Describe(TypeBuilder<Renderer>& t);
};

} // namespace patrol
