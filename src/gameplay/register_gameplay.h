#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours of one level: the gameplay manager, the level
// setup, the mission timer and the objective dialog.
void RegisterGameplayTypes(TypeRegistry& r);
} // namespace patrol
