#pragma once
namespace patrol {

class TypeRegistry;

// Animators, clip animations, particles, line and shape renderers.
void RegisterAnimTypes(TypeRegistry& r);

} // namespace patrol
