#pragma once
// Sits on an object that content gave a model ("model": "horse"): which
// model, and the objects made of its nodes, by node index, so that clips
// and skins reach the bones. The objects are ordinary children: gameplay
// finds them by path, content overrides them like a prefab's children.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

namespace patrol {

class Transform;
struct Model;

class ModelInstance final : public Behaviour {
public:
    std::string model;                 // content/models/<model>.glb
    std::vector<Ref<Transform>> nodes; // by node index; null for a node not made (outside the scene)

    // The model, read through the library (null when it cannot be read).
    const Model* loadedModel() const;
    // The object of a node, or null.
    Transform* Node(int index) const;

    static void Describe(TypeBuilder<ModelInstance>& t);
};

} // namespace patrol
