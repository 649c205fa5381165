#pragma once
namespace patrol {
class TypeRegistry;
// Registers the behaviours of traffic and cameras: the orbit, follow and free
// cameras, the mouse-look hold and the look-at helper.
void RegisterWorldTypes(TypeRegistry& r);
} // namespace patrol
