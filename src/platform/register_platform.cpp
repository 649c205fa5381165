/*
 * Fills the one shared TypeRegistry by handing it to each module's registration function in turn,
 * core first. The first call does the work and later calls return at once.
 */
#include "platform/register_platform.h"

#include "platform/anim/register_anim.h"
#include "platform/audio/register_audio.h"
#include "platform/character/register_character.h"
#include "platform/core/register_core.h"
#include "platform/core/type_registry.h"
#include "platform/enemy_ai/register_enemy_ai.h"
#include "platform/horse/register_horse.h"
#include "platform/model/register_model.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/spline/register_spline.h"
#include "platform/touch/register_touch.h"
#include "platform/ui/register_ui.h"

namespace patrol {

void RegisterPlatformTypes()
{
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call made from inside one of them would return at
    // once instead of registering everything again.
    done = true;
    TypeRegistry& r = TypeRegistry::Get();
    RegisterCoreTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    RegisterPhysicsTypes(r);
    RegisterNavTypes(r);
    RegisterAnimTypes(r);
    RegisterModelTypes(r);
    RegisterRenderTypes(r);
    RegisterSplineTypes(r);
    RegisterTouchTypes(r);
    RegisterCharacterTypes(r);
    RegisterHorseTypes(r);
    RegisterEnemyAiTypes(r);
}

} // namespace patrol
