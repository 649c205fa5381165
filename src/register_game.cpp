/*
 * Fills the type registry once per run, the platform's types first and then the game's own groups.
 */
#include "register_game.h"

#include "combat/register_combat.h"
#include "gameplay/register_gameplay.h"
#include "gameplay/register_level_flow.h"
#include "platform/core/type_registry.h"
#include "platform/register_platform.h"
#include "screens/register_screens.h"
#include "services/register_services.h"
#include "state/register_state.h"
#include "world/register_world.h"

namespace patrol {

void RegisterGameTypes()
{
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call made from within one of them returns at once
    // instead of starting over.
    done = true;
    RegisterPlatformTypes();
    TypeRegistry& r = TypeRegistry::Get();
    RegisterStateTypes(r);
    RegisterServicesTypes(r);
    RegisterScreensTypes(r);
    RegisterGameplayTypes(r);
    RegisterLevelFlowTypes(r);
    RegisterWorldTypes(r);
    RegisterCombatTypes(r);
}

} // namespace patrol
