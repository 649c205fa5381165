#pragma once
namespace patrol {
class TypeRegistry;
// The engine's own core types: GameObject, Transform, Behaviour.
void RegisterCoreTypes(TypeRegistry& r);
} // namespace patrol
