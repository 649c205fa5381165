#pragma once
// The triangles a navigation mesh is built from, in world space: the solid
// surfaces of a scene that never move. Triangles face outwards (their
// normal, Cross(b - a, c - a), points away from the solid), which is what
// the build uses to tell floors from walls and ceilings.
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class NavMeshSurface;
class Scene;
class Transform;
struct Bounds;

class NavGeometry {
public:
    // Every enabled, non-trigger collider of the scene with no Rigidbody on
    // its object or an ancestor, on active and inactive objects alike (a
    // level's root waits inactive until it is chosen). Spheres and capsules
    // come as low polyhedra around them. A ground plane is infinite; it is
    // laid under the rest of the geometry with `groundMargin` metres to
    // spare on every side (a square of twice that around itself when alone).
    static NavGeometry FromScene(const Scene& scene, float groundMargin = 20);
    // What the given surfaces bake, together: the static solid colliders
    // under each surface's object (collected as above) cut to its box across,
    // and every ground plane of `scene` whose height lies within a box laid
    // as a floor over that box.
    static NavGeometry FromSurfaces(const Scene& scene, const std::vector<const NavMeshSurface*>& surfaces);

    // A box `size` wide around `center`, in the local space of `t`.
    void AddBox(const Transform& t, Vec3 center, Vec3 size);
    void AddSphere(Vec3 center, float radius);
    // A capsule whose end spheres sit at a and b.
    void AddCapsule(Vec3 a, Vec3 b, float radius);
    // A horizontal, upward-facing rectangle between the corners.
    void AddFloor(Vec3 min, Vec3 max);

    bool empty() const { return triangles_.empty(); }
    // x, y, z per vertex.
    const std::vector<float>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }

private:
    int AddVertex(Vec3 v);
    Vec3 Vertex(int i) const;
    // Adds triangle a, b, c wound so that its normal points away from `inside`.
    void AddFace(int a, int b, int c, Vec3 inside);
    // Removes the downward faces at the very bottom of the geometry (the
    // underside of a ground box): nothing can stand below them, and a large
    // ground's underside would cost as much to voxelise as its top.
    void DropUndersides();
    // Adds the triangles of `source` cut to `box` in x and z (heights are kept).
    void AddClipped(const NavGeometry& source, const Bounds& box);
    struct Ring {
        Vec3 center;
        float radius;
    };
    // A convex solid round `axis`: rings from bottom to top, closed by a
    // point at each end.
    void AddStack(const std::vector<Ring>& rings, Vec3 axis, Vec3 bottom, Vec3 top);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    Vec3 min_;
    Vec3 max_;
};

} // namespace patrol
