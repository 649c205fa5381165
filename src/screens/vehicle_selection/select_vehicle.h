#pragma once
// Shows the chosen car in a scene that holds both car models: the large one
// when GameConstants::activeCharacter is 1, the small one for any other value.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GameObject;

class SelectVehicle final : public Behaviour {
public:
    Ref<GameObject> largeCar;
    Ref<GameObject> smallCar;

    void Start() override;

    static void Describe(TypeBuilder<SelectVehicle>& t);
};

} // namespace patrol
