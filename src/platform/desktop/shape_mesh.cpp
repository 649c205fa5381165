#include "platform/desktop/shape_mesh.h"

#include <cmath>
#include <cstring>
#include <map>

namespace patrol {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 16; // around the vertical axis
constexpr int kRings = 8;     // pole to pole

struct P {
    float x, y, z;
};

void Tri(std::vector<ShapeVertex>& out, P a, P b, P c, P na, P nb, P nc)
{
    out.push_back({{a.x, a.y, a.z}, {na.x, na.y, na.z}});
    out.push_back({{b.x, b.y, b.z}, {nb.x, nb.y, nb.z}});
    out.push_back({{c.x, c.y, c.z}, {nc.x, nc.y, nc.z}});
}

// The face with corners a, b, c, d listed clockwise seen from the side `n`
// points to; its triangles take them the other way round, as the header says.
void Quad(std::vector<ShapeVertex>& out, P a, P b, P c, P d, P n)
{
    Tri(out, a, c, b, n, n, n);
    Tri(out, a, d, c, n, n, n);
}

void Box(std::vector<ShapeVertex>& out)
{
    const float h = 0.5f;
    Quad(out, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    Quad(out, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    Quad(out, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    Quad(out, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    Quad(out, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    Quad(out, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
}

// A round body of radius 0.5 across whose upper and lower halves, `radiusY`
// tall each, sit `stretch` apart: a sphere with no stretch, a capsule's ends
// around its straight middle with one. Normals are the unit sphere's: close
// enough for shading.
void RoundBody(std::vector<ShapeVertex>& out, float radiusY, float stretch)
{
    auto at = [&](int ring, int seg, P& pos, P& n) {
        const float theta = kPi * static_cast<float>(ring) / kRings; // 0 at the top
        const float phi = 2 * kPi * static_cast<float>(seg) / kSegments;
        n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        const float shift = ring <= kRings / 2 ? stretch / 2 : -stretch / 2;
        pos = {n.x * 0.5f, n.y * radiusY + shift, n.z * 0.5f};
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            P a, b, c, d, na, nb, nc, nd;
            at(r, s, a, na);
            at(r + 1, s, b, nb);
            at(r + 1, s + 1, c, nc);
            at(r, s + 1, d, nd);
            Tri(out, a, b, c, na, nb, nc);
            Tri(out, a, c, d, na, nc, nd);
            if (r == kRings / 2 - 1 && stretch > 0) {
                // The straight middle between the two halves.
                P b2 = {b.x, b.y - stretch, b.z}, c2 = {c.x, c.y - stretch, c.z};
                Tri(out, b, b2, c2, nb, nb, nc);
                Tri(out, b, c2, c, nb, nc, nc);
            }
        }
}

void Cylinder(std::vector<ShapeVertex>& out)
{
    const float r = 0.5f, h = 0.5f;
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        const P n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const P b0{n0.x * r, -h, n0.z * r}, b1{n1.x * r, -h, n1.z * r};
        const P t0{n0.x * r, h, n0.z * r}, t1{n1.x * r, h, n1.z * r};
        Tri(out, b0, t1, t0, n0, n1, n0);
        Tri(out, b0, b1, t1, n0, n1, n1);
        Tri(out, {0, h, 0}, t0, t1, {0, 1, 0}, {0, 1, 0}, {0, 1, 0});
        Tri(out, {0, -h, 0}, b1, b0, {0, -1, 0}, {0, -1, 0}, {0, -1, 0});
    }
}

} // namespace

std::vector<ShapeVertex> BuildShapeMesh(int shape)
{
    std::vector<ShapeVertex> out;
    switch (shape) {
    case static_cast<int>(MeshShape::Box):
        Box(out);
        break;
    case static_cast<int>(MeshShape::Sphere):
        RoundBody(out, 0.5f, 0);
        break;
    case static_cast<int>(MeshShape::Capsule):
        RoundBody(out, 0.25f, 0.5f);
        break;
    case static_cast<int>(MeshShape::Cylinder):
        Cylinder(out);
        break;
    case static_cast<int>(MeshShape::Plane):
        Quad(out, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
        break;
    case kQuadShape:
        Quad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
        break;
    default:
        break;
    }
    return out;
}

namespace {

// `triangles` as indices into their distinct vertices, shared only where
// they are bit for bit the same.
IndexedShapeMesh Indexed(const std::vector<ShapeVertex>& triangles)
{
    IndexedShapeMesh mesh;
    auto less = [](const ShapeVertex& a, const ShapeVertex& b) { return std::memcmp(&a, &b, sizeof a) < 0; };
    std::map<ShapeVertex, std::uint16_t, decltype(less)> seen(less);
    for (const ShapeVertex& v : triangles) {
        auto [it, added] = seen.try_emplace(v, static_cast<std::uint16_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(v);
        mesh.indices.push_back(it->second);
    }
    return mesh;
}

} // namespace

IndexedShapeMesh BuildIndexedShapeMesh(int shape)
{
    return Indexed(BuildShapeMesh(shape));
}

bool IsFlatFaced(int shape)
{
    return shape == static_cast<int>(MeshShape::Box) || shape == static_cast<int>(MeshShape::Plane) ||
           shape == kQuadShape;
}

IndexedShapeMesh BuildCornerShapeMesh(int shape)
{
    std::vector<ShapeVertex> triangles = BuildShapeMesh(shape);
    for (ShapeVertex& v : triangles) v.normal[0] = v.normal[1] = v.normal[2] = 0;
    return Indexed(triangles);
}

} // namespace patrol
