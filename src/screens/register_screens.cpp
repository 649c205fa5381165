/*
 * Ties the screen behaviours to text names in the registry it is handed, with one Add call per
 * class. It keeps nothing itself.
 */
#include "screens/register_screens.h"

#include "platform/core/type_registry.h"
#include "screens/character_selection/character_selection.h"
#include "screens/level_selection/level_selection.h"
#include "screens/level_selection/loading_script.h"
#include "screens/main_menu/main_menu.h"
#include "screens/main_menu/main_menu_efftecs.h"
#include "screens/mode_selection/mode_selection_menu.h"
#include "screens/privacy/full_screen_option.h"
#include "screens/privacy/my_test.h"
#include "screens/privacy/privacy_policy.h"
#include "screens/settings/settings_panel.h"
#include "screens/vehicle_selection/select_vehicle.h"
#include "screens/vehicle_selection/vehicle_selection.h"

namespace patrol {

// The name is a plain string beside the class, so renaming the class does not rename its entry. A
// new screen behaviour needs its header included above and a line of its own here.
void RegisterScreensTypes(TypeRegistry& r)
{
    r.Add<MainMenu>("MainMenu");
    r.Add<MainMenuEfftecs>("MainMenuEfftecs");
    r.Add<PrivacyPolicy>("PrivacyPolicy");
    r.Add<SettingsPanel>("SettingsPanel");
    r.Add<FullScreenOption>("FullScreenOption");
    r.Add<MyTest>("MyTest");
    r.Add<ModeSelectionMenu>("ModeSelectionMenu");
    r.Add<CharacterSelection>("CharacterSelection");
    r.Add<VehicleSelection>("VehicleSelection");
    r.Add<SelectVehicle>("SelectVehicle");
    r.Add<LevelSelection>("LevelSelection");
    // The lower-case first letter follows the class name.
    r.Add<loadingScript>("loadingScript");
}

} // namespace patrol
