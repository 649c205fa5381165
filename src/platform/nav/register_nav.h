#pragma once
namespace patrol {

class TypeRegistry;

// Navigation agents.
void RegisterNavTypes(TypeRegistry& r);

} // namespace patrol
