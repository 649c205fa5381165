#pragma once
namespace patrol {

class TypeRegistry;

// Colliders, the ground plane, rigid bodies, joints and ForceMode.
void RegisterPhysicsTypes(TypeRegistry& r);

} // namespace patrol
