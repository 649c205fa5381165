#pragma once
// The unit meshes the window draws renderers with, one per MeshShape plus a
// flat quad for sprites: a box of edge 1; a sphere, capsule and cylinder of
// diameter 1 and height 1 (the capsule's round ends included), so that a
// renderer's size (diameter × height × diameter) reads the same for every
// shape; a plane of 1 × 1 lying flat. All are centred on the origin;
// renderers scale them by their size and transform.
//
// Every triangle winds counter-clockwise seen from outside the shape in the
// world's left-handed coordinates (so the usual cross product of its edges,
// (b - a) × (c - a), points inwards), which on screen is OpenGL's front
// face: the closed shapes can have their back faces culled.
#include "platform/anim/mesh_shape.h"

#include <cstdint>
#include <vector>

namespace patrol {

struct ShapeVertex {
    float position[3];
    float normal[3];
};

// Shapes past MeshShape::Plane: the sprite quad, facing -z (towards a camera
// behind the object), 1 × 1 in the xy plane.
inline constexpr int kQuadShape = static_cast<int>(MeshShape::Plane) + 1;
inline constexpr int kShapeCount = kQuadShape + 1;

// Triangles (three vertices each) of the shape with index `shape`.
std::vector<ShapeVertex> BuildShapeMesh(int shape);

// The same triangles, in the same order, as indices into the shape's
// distinct vertices: a corner shared by several triangles is shaded once.
struct IndexedShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices; // three per triangle
};
IndexedShapeMesh BuildIndexedShapeMesh(int shape);

// Whether every face of the shape is flat (the box, the plane and the
// quad), so that a face's normal can be worked out from its corners where
// it is drawn rather than carried by every vertex.
bool IsFlatFaced(int shape);
// The same triangles again, with the normals left out (zero) and so every
// corner shared by all the faces that meet there: a box's eight corners
// rather than its faces' twenty-four.
IndexedShapeMesh BuildCornerShapeMesh(int shape);

} // namespace patrol
