#pragma once
// The simple shapes the window front end draws for a mesh renderer.
namespace patrol {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

} // namespace patrol
