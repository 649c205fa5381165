#pragma once
namespace patrol {

class TypeRegistry;

// Cameras and lights.
void RegisterRenderTypes(TypeRegistry& r);

} // namespace patrol
