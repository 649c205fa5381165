#pragma once
namespace patrol {

class TypeRegistry;

// Navigation agents and surfaces.
void RegisterNavTypes(TypeRegistry& r);

} // namespace patrol
