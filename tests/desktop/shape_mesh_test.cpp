// The window's unit shapes face outwards: a triangle wound the wrong way
// round would vanish from a closed shape once back faces are culled, and a
// normal pointing in would light a face from the wrong side.
#include "platform/desktop/shape_mesh.h"

#include <cmath>
#include <gtest/gtest.h>

namespace patrol {
namespace {

struct V {
    float x, y, z;
};
V Sub(const float* a, const float* b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
V Cross(V a, V b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(V a, V b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

TEST(ShapeMesh, ClosedShapesWindEveryTriangleAsAFrontFaceFromOutside)
{
    const int closed[] = {static_cast<int>(MeshShape::Box), static_cast<int>(MeshShape::Sphere),
                          static_cast<int>(MeshShape::Capsule), static_cast<int>(MeshShape::Cylinder)};
    for (int shape : closed) {
        SCOPED_TRACE(shape);
        const std::vector<ShapeVertex> mesh = BuildShapeMesh(shape);
        ASSERT_FALSE(mesh.empty());
        ASSERT_EQ(mesh.size() % 3, 0u);
        int faces = 0;
        for (std::size_t i = 0; i < mesh.size(); i += 3) {
            const float* a = mesh[i].position;
            const float* b = mesh[i + 1].position;
            const float* c = mesh[i + 2].position;
            const V inwards = Cross(Sub(b, a), Sub(c, a));
            if (Dot(inwards, inwards) < 1e-12f) continue; // a pole's sliver
            ++faces;
            // The shapes are convex round the origin: outwards is away from it.
            const V centre{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
            EXPECT_LT(Dot(inwards, centre), 0) << "triangle " << i / 3;
            for (std::size_t k = i; k < i + 3; ++k) {
                const V n{mesh[k].normal[0], mesh[k].normal[1], mesh[k].normal[2]};
                EXPECT_GT(Dot(n, centre), 0) << "normal of vertex " << k;
            }
        }
        EXPECT_GT(faces, 0);
    }
}

TEST(ShapeMesh, IndexedMeshesDrawTheSameTrianglesFromSharedCorners)
{
    for (int shape = 0; shape < kShapeCount; ++shape) {
        SCOPED_TRACE(shape);
        const std::vector<ShapeVertex> triangles = BuildShapeMesh(shape);
        const IndexedShapeMesh mesh = BuildIndexedShapeMesh(shape);
        ASSERT_EQ(mesh.indices.size(), triangles.size());
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_LT(mesh.indices[i], mesh.vertices.size());
            const ShapeVertex& v = mesh.vertices[mesh.indices[i]];
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(v.position[k], triangles[i].position[k]) << "corner " << i;
                EXPECT_EQ(v.normal[k], triangles[i].normal[k]) << "corner " << i;
            }
        }
        EXPECT_LT(mesh.vertices.size(), triangles.size());
    }
}

} // namespace
} // namespace patrol
