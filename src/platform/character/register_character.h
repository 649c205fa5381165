#pragma once
namespace patrol {

class TypeRegistry;

// The policeman on foot: controller, camera, aim, health, death and weapons.
void RegisterCharacterTypes(TypeRegistry& r);

} // namespace patrol
