/*
 * Picks the car model to show from GameConstants::activeCharacter once, when the scene starts; the
 * number is not read again, so it has to be set before this scene loads.
 */
#include "screens/vehicle_selection/select_vehicle.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "state/game_constants.h"

namespace patrol {

void SelectVehicle::Describe(TypeBuilder<SelectVehicle>& t)
{
    t.Base<Behaviour>()
        .Field<&SelectVehicle::largeCar>("largeCar")
        .Field<&SelectVehicle::smallCar>("smallCar");
}

void SelectVehicle::Start()
{
    const bool large = GameConstants::activeCharacter == 1;
    largeCar->SetActive(large);
    smallCar->SetActive(!large);
}

} // namespace patrol
