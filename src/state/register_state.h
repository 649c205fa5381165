#pragma once
namespace patrol {
class TypeRegistry;
// Registers the run-wide state (GameConstants) under its name.
void RegisterStateTypes(TypeRegistry& r);
} // namespace patrol
