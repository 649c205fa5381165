#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours that carry a level along: the destination and
// water triggers, the checkpoint chain, the ground marker and the two
// self-running screen fades.
void RegisterLevelFlowTypes(TypeRegistry& r);
} // namespace patrol
