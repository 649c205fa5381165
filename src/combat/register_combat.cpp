/*
 * Gives the type registry a text name for each combat behaviour. RegisterCombatTypes is a flat
 * list of Add calls that keeps no state of its own and hands every type to the registry it is
 * passed. Each class is a template argument, so its header has to be included above before a line
 * for it will compile.
 */
#include "combat/register_combat.h"

#include "combat/ai_enemy_death_count.h"
#include "combat/aim_script.h"
#include "combat/animation_loader.h"
#include "combat/animation_set.h"
#include "combat/barrel_hit.h"
#include "combat/bear_animator.h"
#include "combat/bullet_enemy_hit.h"
#include "combat/chain_break.h"
#include "combat/crane_animations.h"
#include "combat/destruction_script.h"
#include "combat/enemy_ai.h"
#include "combat/enemy_script.h"
#include "combat/enemy_vehicle.h"
#include "combat/grenade.h"
#include "combat/grenade_thrower.h"
#include "combat/gun_shooting.h"
#include "combat/hit_reaction.h"
#include "combat/homing_missile.h"
#include "combat/ik_handling.h"
#include "combat/impact_fuse.h"
#include "combat/missile_launcher.h"
#include "combat/muzzle_fire.h"
#include "combat/my_particle_system.h"
#include "combat/player_death.h"
#include "combat/player_detect.h"
#include "combat/player_gun_hits.h"
#include "combat/player_projectile_hits.h"
#include "combat/player_stick_hits.h"
#include "combat/players_health.h"
#include "combat/runner_death.h"
#include "combat/water_jet.h"
#include "platform/core/type_registry.h"

namespace patrol {

void RegisterCombatTypes(TypeRegistry& r)
{
    // The name is a plain string, separate from the class. Renaming a class in C++ leaves the
    // registered name as it was until the string is changed too.
    r.Add<EnemyAI>("EnemyAI");
    r.Add<HitReaction>("HitReaction");
    r.Add<PlayerDetect>("PlayerDetect");
    r.Add<EnemyScript>("EnemyScript");
    r.Add<RunnerDeath>("RunnerDeath");
    r.Add<EnemyVehicle>("EnemyVehicle");
    r.Add<AIEnemyDeathCount>("AIEnemyDeathCount");
    r.Add<MuzzleFire>("MuzzleFire");
    r.Add<IKHandling>("IKHandling");
    r.Add<AimScript>("AimScript");
    r.Add<PlayersHealth>("PlayersHealth");
    r.Add<PlayerGunHits>("PlayerGunHits");
    r.Add<PlayerStickHits>("PlayerStickHits");
    r.Add<PlayerProjectileHits>("PlayerProjectileHits");
    r.Add<PlayerDeath>("PlayerDeath");
    r.Add<BulletEnemyHit>("BulletEnemyHit");
    // The string follows the class's own spelling, lower-case first letter included; barrelHit
    // below does the same. Changing the case of either string would register a different name.
    r.Add<gunShooting>("gunShooting");
    r.Add<ImpactFuse>("ImpactFuse");
    r.Add<HomingMissile>("HomingMissile");
    r.Add<Grenade>("Grenade");
    r.Add<GrenadeThrower>("GrenadeThrower");
    r.Add<barrelHit>("barrelHit");
    r.Add<DestructionScript>("DestructionScript");
    r.Add<ChainBreak>("ChainBreak");
    r.Add<BearAnimator>("BearAnimator");
    r.Add<AnimationLoader>("AnimationLoader");
    r.Add<AnimationSet>("AnimationSet");
    r.Add<CraneAnimations>("CraneAnimations");
    r.Add<MyParticleSystem>("MyParticleSystem");
    r.Add<WaterJet>("WaterJet");
    r.Add<MissileLauncher>("MissileLauncher");
}

} // namespace patrol
