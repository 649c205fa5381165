#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours of the services: the ad network layer and its test
// panel, rewarded videos, cross-promotion and the analytics probe.
void RegisterServicesTypes(TypeRegistry& r);
} // namespace patrol
