#pragma once
namespace patrol {

class TypeRegistry;

// Waypoint paths and the movers that follow them.
void RegisterSplineTypes(TypeRegistry& r);

} // namespace patrol
