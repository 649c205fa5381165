#include "screens/register_screens.h"

#include "platform/core/type_registry.h"
#include "screens/character_selection/character_selection.h"
#include "screens/level_selection/level_selection.h"
#include "screens/level_selection/loading_script.h"
#include "screens/vehicle_selection/select_vehicle.h"
#include "screens/vehicle_selection/vehicle_selection.h"

namespace patrol {

void RegisterScreensTypes(TypeRegistry& r)
{
    r.Add<CharacterSelection>("CharacterSelection");
    r.Add<VehicleSelection>("VehicleSelection");
    r.Add<SelectVehicle>("SelectVehicle");
    r.Add<LevelSelection>("LevelSelection");
    r.Add<loadingScript>("loadingScript");
}

} // namespace patrol
