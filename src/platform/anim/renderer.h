#pragma once
// What makes an object visible: a mesh of a model (`model` and `mesh`, see
// platform/model/model.h for how it is drawn) or else a simple shape, its
// size in the object's local units (scaled by its transform), and its
// material slots by name (see MaterialLibrary). Drawn only while enabled and
// active. The concrete components are MeshRenderer and SkinnedMeshRenderer.
//
// A renderer whose model cannot be read logs one line naming the file, what
// is wrong and the object, and is drawn as a box the size of the nearest
// collider on its object or above it, placed at that collider's centre.
#include "platform/anim/mesh_shape.h"
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"

#include <string>
#include <vector>

namespace patrol {

struct Material;
struct Model;
struct ModelMesh;

class Renderer : public Behaviour {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};                 // local units: box edges, or diameter × height × diameter
    std::vector<std::string> materials; // slot names; replace the whole list or use SetMaterial
    std::string model;                  // content/models/<model>.glb; empty: draw `shape`
    int mesh = 0;                       // index into the model's meshes

    void OnEnable() override;

    // The first slot's name, or empty.
    const std::string& material() const;
    // Slot `index` gets `name`; index 0 of an empty list adds the slot. An
    // index past the end logs a line and changes nothing.
    void SetMaterial(int index, const std::string& name);
    void SetMaterial(const std::string& name) { SetMaterial(0, name); }
    // What slot `index` draws (unknown names: magenta, logged once).
    const Material& ResolvedMaterial(int index) const;
    // The content material that recolours material `index` of the model:
    // slot `index` where it is named, else null (the model's own colour
    // shows). The model's texture stays under either, so a horse's coat
    // keeps its hair whichever colour it is given.
    const Material* ModelSlot(int index) const;

    // The model named by `model`, read on first use (null: none named, or
    // it could not be read), and the mesh to draw of it (null: draw `shape`).
    const Model* loadedModel() const;
    const ModelMesh* modelMesh() const;
    // The box of what is drawn, in the object's local units: the model
    // mesh's bounds (a skinned one's in its bind pose), else the shape's
    // `size` around the origin. Headless too.
    void LocalBounds(Vec3& min, Vec3& max) const;

    static void Describe(TypeBuilder<Renderer>& t);

private:
    // A model that cannot be read: say so once and stand in as a box.
    void FitColliderBox(const std::string& error);

    mutable const Model* loaded_ = nullptr; // the library keeps every model it read until cleared
    mutable std::string loadedName_;        // `model` when loaded_ was looked up
    std::string checkedName_;               // the model OnEnable last checked (and stood in for)
};

} // namespace patrol
