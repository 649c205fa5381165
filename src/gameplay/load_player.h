#pragma once
// Shows the chosen character on whatever carries this: either one material
// slot of the object's renderer becomes the character's material, or the
// character's own object is the only one of a set left active.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;

class LoadPlayer final : public Behaviour {
public:
    bool isMaterial = false; // swap a material (true) or a whole object (false)
    bool isSkinMesh = false; // the renderer here is a skinned-mesh renderer
    int MaterialLayerNumber = 0;
    // Index = activeCharacter - 1.
    std::vector<std::string> materialToRender;
    std::vector<Ref<GameObject>> objectsToRender;

    void Start() override;

    static void Describe(TypeBuilder<LoadPlayer>& t);

private:
    std::vector<std::string> mats; // the renderer's slots while one is replaced
};

} // namespace patrol
