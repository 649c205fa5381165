#pragma once
// Scopes navigation to an area, usually one level: while any surface of the
// active scene is active and enabled, the navigation mesh is baked from those
// surfaces alone instead of from the whole scene. A surface bakes the static
// solid colliders under its own object (inactive children too) and lays
// every ground plane of the scene as a floor over its box, where the plane's
// height falls within the box. Switching a surface on or off (a level's root
// chosen) has the mesh rebuilt at its next need.
//
// The box is `size` wide around `center` in the object's local space, so it
// follows the object's position and scale. Rotation is not followed: a turned
// box bakes the world-axis-aligned box that holds it. Across (x and z) the
// box clips what is baked; in height it only picks the ground planes, and
// colliders keep their full height so that tall obstacles stay solid.
// Changing the box of a surface already baked takes effect at the next
// build (NavMesh::Invalidate).
#include "platform/core/behaviour.h"
#include "platform/core/vec3.h"
#include "platform/physics/bounds.h"

namespace patrol {

class NavMeshSurface final : public Behaviour {
public:
    Vec3 center;             // m, local
    Vec3 size{100, 20, 100}; // m, local

    void OnEnable() override;
    void OnDisable() override;

    // The world-axis-aligned box baked.
    Bounds worldBounds() const;

    static void Describe(TypeBuilder<NavMeshSurface>& t);
};

} // namespace patrol
