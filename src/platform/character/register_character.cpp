/*
 * Enters the on-foot character's component types in the registry, each paired with a string that
 * equals its class name. Content and the driver know a component by that registered name, so
 * renaming a class must leave its string alone, or data that uses the old name no longer matches.
 */
#include "platform/character/register_character.h"

#include "platform/character/aim_ik.h"
#include "platform/character/camera_controller.h"
#include "platform/character/camera_handler.h"
#include "platform/character/crosshair.h"
#include "platform/character/damage_indicator.h"
#include "platform/character/death_ability.h"
#include "platform/character/health.h"
#include "platform/character/health_bar.h"
#include "platform/character/hitscan_weapon.h"
#include "platform/character/melee_weapon.h"
#include "platform/character/projectile_weapon.h"
#include "platform/character/shooter_projectile.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterCharacterTypes(TypeRegistry& r)
{
    r.Add<Health>("Health");
    r.Add<DeathAbility>("DeathAbility");
    r.Add<ThirdPersonController>("ThirdPersonController");
    r.Add<CameraController>("CameraController");
    r.Add<CameraHandler>("CameraHandler");
    r.Add<AimIK>("AimIK");
    // WeaponImpact has no entry beside the weapons because it is no component: it has static
    // functions and cannot be constructed.
    r.Add<HitscanWeapon>("HitscanWeapon");
    r.Add<MeleeWeapon>("MeleeWeapon");
    r.Add<ShooterProjectile>("ShooterProjectile");
    r.Add<ProjectileWeapon>("ProjectileWeapon");
    r.Add<HealthBar>("HealthBar");
    r.Add<Crosshair>("Crosshair");
    r.Add<DamageIndicator>("DamageIndicator");
}

} // namespace patrol
