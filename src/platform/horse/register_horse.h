#pragma once
namespace patrol {

class TypeRegistry;

// The rideable horse, its mount zone and its coat materials.
void RegisterHorseTypes(TypeRegistry& r);

} // namespace patrol
