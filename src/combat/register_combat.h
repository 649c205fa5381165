#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours of combat: enemy soldiers, runners and vehicles,
// the enemy gun, aiming and attack volumes, the game's rules on the player's
// weapons and death, the rocket launcher, homing missiles and grenades.
void RegisterCombatTypes(TypeRegistry& r);
} // namespace patrol
