/*
 * Turns the scene's static colliders into one triangle soup for navigation. Boxes, spheres and
 * capsules become closed convex shells whose triangles face outwards, while ground planes become
 * flat rectangles sized by what surrounds them. FromScene takes the whole scene with a margin;
 * FromSurfaces takes what hangs under each surface and cuts it to that surface's box. Both remove
 * the lowest downward faces before any floor of the same pass is laid. Vertices and triangle
 * indices only grow through AddVertex, AddFace and AddClipped, with the bounds kept up to date as
 * vertices arrive.
 */
#include "platform/nav/nav_geometry.h"

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

constexpr int kSides = 8; // around spheres and capsules

// The largest scale by size, sign ignored, so a sphere under uneven or mirrored scaling stays
// round and is not made too small.
float MaxAbs(Vec3 v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// A collider that stands still for good: solid, switched on, and not carried
// by a rigid body.
bool IsStaticSolid(const Collider& c)
{
    return !c.isTrigger && c.enabled && c.gameObject()->GetComponentInParent<Rigidbody>() == nullptr;
}

// Calls fn for every static solid collider on `root` and below, on active
// and inactive objects alike (a level's root waits inactive until it is chosen).
template <class F> void ForEachStaticSolid(const GameObject& root, F&& fn)
{
    root.ForEachInSubtree(true, [&](const GameObject& g) {
        for (const Collider* c : g.GetComponents<Collider>())
            if (IsStaticSolid(*c)) fn(*c);
        return true;
    });
}

// A ground plane reduced to one level height. The origin matters only when there is no other
// geometry to size the floor by.
struct Ground {
    float height; // m, world
    Vec3 origin;  // the plane's object
};

// Searches the whole scene even for a single surface, since a ground plane need not hang under the
// surface it serves.
std::vector<Ground> GroundsOf(const Scene& scene)
{
    std::vector<Ground> grounds;
    for (const GameObject* root : scene.roots())
        ForEachStaticSolid(*root, [&](const Collider& c) {
            if (auto* ground = dynamic_cast<const GroundPlane*>(&c)) {
                const Transform& t = *c.transform();
                grounds.push_back({t.TransformPoint(ground->center).y, t.position()});
            }
        });
    return grounds;
}

// The static solids on `root` and below, ground planes left out.
void AddSolids(NavGeometry& geo, const GameObject& root)
{
    ForEachStaticSolid(root, [&](const Collider& c) {
        const Transform& t = *c.transform();
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            geo.AddBox(t, box->center, box->size);
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
            geo.AddSphere(t.TransformPoint(sphere->center), sphere->radius * MaxAbs(t.lossyScale()));
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
            // The direction indexes s below, so it is forced into 0 to 2.
            const int axis = Mathf::Clamp(capsule->direction, 0, 2);
            const Vec3 scale = t.lossyScale();
            const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
            // The remainders pick the two axes across the capsule: for axis 1 they are 2 and 0.
            // The larger scale wins, as the section stays round.
            const float radius = capsule->radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // The height includes the round ends, so this is the distance from the middle to an
            // end's centre: height 2 and radius 0.5 give 0.5. A capsule shorter than its width
            // gives 0 and becomes a sphere.
            const float half = std::max(0.0f, capsule->height * s[axis] * 0.5f - radius);
            const Vec3 localAxis = axis == 0 ? Vec3::right() : (axis == 1 ? Vec3::up() : Vec3::forward());
            const Vec3 mid = t.TransformPoint(capsule->center);
            const Vec3 dir = t.TransformDirection(localAxis).normalized();
            geo.AddCapsule(mid - dir * half, mid + dir * half, radius);
        }
    });
}

// A triangle being cut to a box. Each cut of a convex polygon adds at most
// one corner, so seven would do; the spare room is for rounding in slivers.
struct Polygon {
    static constexpr int kCapacity = 12;
    Vec3 points[kCapacity];
    int count = 0;

    void Add(Vec3 p)
    {
        if (count < kCapacity) points[count++] = p;
    }
};

// Keeps the part of `in` where side(p) >= 0; `side` is linear along an edge.
template <class F> Polygon Cut(const Polygon& in, F&& side)
{
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Vec3 a = in.points[i];
        const Vec3 b = in.points[(i + 1) % in.count];
        const float da = side(a);
        const float db = side(b);
        // A corner exactly on the boundary counts as inside.
        if (da >= 0) out.Add(a);
        // The crossing lies where the distance reaches zero: da = 2 and db = -1 put it two thirds
        // of the way from a to b. The differing signs keep the divisor from being zero.
        if ((da >= 0) != (db >= 0)) out.Add(Vec3::LerpUnclamped(a, b, da / (da - db)));
    }
    return out;
}

} // namespace

NavGeometry NavGeometry::FromScene(const Scene& scene, float groundMargin)
{
    NavGeometry geo;
    for (const GameObject* root : scene.roots()) AddSolids(geo, *root);
    // Has to come before the floors: a ground plane below the solids would lower min_, and their
    // undersides would no longer match it.
    geo.DropUndersides();
    const std::vector<Ground> grounds = GroundsOf(scene);
    // Ground planes are laid last, over what the rest covers.
    const bool alone = geo.empty();
    for (const Ground& g : grounds) {
        // With no solids the floor is centred on the plane's own object: a margin of 50 gives a
        // square 100 wide.
        const Vec3 lo = alone ? g.origin : geo.boundsMin();
        const Vec3 hi = alone ? g.origin : geo.boundsMax();
        geo.AddFloor({lo.x - groundMargin, g.height, lo.z - groundMargin},
                     {hi.x + groundMargin, g.height, hi.z + groundMargin});
    }
    return geo;
}

NavGeometry NavGeometry::FromSurfaces(const Scene& scene, const std::vector<const NavMeshSurface*>& surfaces)
{
    const std::vector<Ground> grounds = GroundsOf(scene);
    NavGeometry geo;
    for (const NavMeshSurface* surface : surfaces) {
        const Bounds box = surface->worldBounds();
        // Gathered apart, so that undersides are judged by this surface's own lowest point and not
        // by that of surfaces already added.
        NavGeometry solids;
        AddSolids(solids, *surface->gameObject());
        solids.DropUndersides();
        geo.AddClipped(solids, box);
        // A plane above or below the box adds nothing; one within it fills the box's whole
        // footprint, without a margin.
        for (const Ground& g : grounds)
            if (g.height >= box.min.y && g.height <= box.max.y)
                geo.AddFloor({box.min.x, g.height, box.min.z}, {box.max.x, g.height, box.max.z});
    }
    return geo;
}

// Cuts against the four upright sides only, so heights may reach beyond the box. Corners are added
// anew for each triangle, and neighbours therefore do not share vertices in the result.
void NavGeometry::AddClipped(const NavGeometry& source, const Bounds& box)
{
    for (std::size_t t = 0; t < source.triangles_.size(); t += 3) {
        Polygon p;
        for (std::size_t k = 0; k < 3; ++k) p.Add(source.Vertex(source.triangles_[t + k]));
        p = Cut(p, [&](Vec3 v) { return v.x - box.min.x; });
        p = Cut(p, [&](Vec3 v) { return box.max.x - v.x; });
        p = Cut(p, [&](Vec3 v) { return v.z - box.min.z; });
        p = Cut(p, [&](Vec3 v) { return box.max.z - v.z; });
        // Fewer than three corners means that no area was left inside the box.
        if (p.count < 3) continue;
        // Cutting keeps the winding, so the fan faces the way the triangle did.
        const int first = AddVertex(p.points[0]);
        int previous = AddVertex(p.points[1]);
        // The convex remainder is split into a fan from its first corner: five corners give 0-1-2,
        // 0-2-3 and 0-3-4.
        for (int i = 2; i < p.count; ++i) {
            const int next = AddVertex(p.points[i]);
            triangles_.insert(triangles_.end(), {first, previous, next});
            previous = next;
        }
    }
}

int NavGeometry::AddVertex(Vec3 v)
{
    // The first vertex sets the bounds outright, so that their starting values never count as a
    // point.
    if (vertices_.empty()) {
        min_ = max_ = v;
    } else {
        min_ = Vec3::Min(min_, v);
        max_ = Vec3::Max(max_, v);
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return vertexCount() - 1;
}

Vec3 NavGeometry::Vertex(int i) const
{
    // Three floats make a vertex: number 2 starts at float 6.
    const auto k = static_cast<std::size_t>(i) * 3;
    return {vertices_[k], vertices_[k + 1], vertices_[k + 2]};
}

// Adds one triangle facing away from `inside`, whatever order the corners come in. That lets
// callers list corners freely and keeps shells under mirrored scaling facing outwards. The point
// must lie off the triangle's plane, on the inner side.
void NavGeometry::AddFace(int a, int b, int c, Vec3 inside)
{
    const Vec3 va = Vertex(a);
    const Vec3 normal = Vec3::Cross(Vertex(b) - va, Vertex(c) - va);
    if (Vec3::Dot(normal, va - inside) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

// Removes faces that look down and lie at the very bottom of the geometry. Downward faces higher
// up stay, such as the underside of a raised slab. Vertices are not removed, so the indices of the
// other triangles and the bounds remain valid.
void NavGeometry::DropUndersides()
{
    constexpr float kFlat = 0.99f;     // |normal.y| share of a face counted as horizontal
    constexpr float kAtBottom = 1e-3f; // m
    std::size_t kept = 0;
    for (std::size_t t = 0; t < triangles_.size(); t += 3) {
        const Vec3 a = Vertex(triangles_[t]);
        const Vec3 b = Vertex(triangles_[t + 1]);
        const Vec3 c = Vertex(triangles_[t + 2]);
        const Vec3 n = Vec3::Cross(b - a, c - a);
        // The cross product is not normalised, so the limit is scaled by its length; 0.99 admits a
        // tilt of about 8 degrees. A triangle without area has a zero normal and is kept.
        const bool underside = n.y < -kFlat * n.magnitude() && a.y <= min_.y + kAtBottom &&
                               b.y <= min_.y + kAtBottom && c.y <= min_.y + kAtBottom;
        if (underside) continue;
        // Packs the kept triangles forwards in the same array; kept never passes t, so nothing is
        // overwritten before it is read.
        for (std::size_t k = 0; k < 3; ++k) triangles_[kept++] = triangles_[t + k];
    }
    triangles_.resize(kept);
}

void NavGeometry::AddBox(const Transform& t, Vec3 center, Vec3 size)
{
    const Vec3 h = size * 0.5f;
    int v[8];
    // The bits of i choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is thus +x,
    // -y, +z.
    for (int i = 0; i < 8; ++i)
        v[i] = AddVertex(t.TransformPoint(
            center + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
    const Vec3 inside = t.TransformPoint(center);
    // Each face as a quad of corner indices, split along one diagonal.
    constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // The corners of each quad go round its edge, so the cut from the first to the third is a true
    // diagonal; AddFace settles the facing.
    for (const auto& f : kFaces) {
        AddFace(v[f[0]], v[f[1]], v[f[2]], inside);
        AddFace(v[f[0]], v[f[2]], v[f[3]], inside);
    }
}

// Builds a closed shell from rings of kSides corners, with a point at either end. Rings must run
// from bottom to top, and the shape must be convex, since a single inner point decides which way
// the faces look. A sphere's three rings give 26 vertices and 48 triangles.
void NavGeometry::AddStack(const std::vector<Ring>& rings, Vec3 axis, Vec3 bottom, Vec3 top)
{
    // The helper must not be parallel to the axis, or the cross product would vanish; an upright
    // axis therefore takes the sideways one.
    const Vec3 side = std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right();
    const Vec3 u = Vec3::Cross(axis, side).normalized();
    const Vec3 w = Vec3::Cross(axis, u);
    // Rings pass outside the round shape so that its polyhedron never undercuts it.
    const float out = 1.0f / std::cos(Mathf::PI / kSides);
    const Vec3 inside = (bottom + top) * 0.5f;
    const int first = vertexCount();
    for (const Ring& r : rings)
        for (int k = 0; k < kSides; ++k) {
            const float a = 2 * Mathf::PI * static_cast<float>(k) / kSides;
            // For eight sides `out` is about 1.082: the corners stand 8 percent outside the
            // circle, and the middles of the edges touch it.
            AddVertex(r.center + (u * std::cos(a) + w * std::sin(a)) * (r.radius * out));
        }
    const int lo = AddVertex(bottom);
    const int hi = AddVertex(top);
    const int count = static_cast<int>(rings.size());
    for (int k = 0; k < kSides; ++k) {
        const int next = (k + 1) % kSides;
        AddFace(lo, first + k, first + next, inside);
        // Each pair of neighbouring rings is joined by quads, cut in two. Corner k of ring r has
        // index first + r * kSides + k.
        for (int r = 0; r + 1 < count; ++r) {
            const int a = first + r * kSides;
            const int b = a + kSides;
            AddFace(a + k, a + next, b + next, inside);
            AddFace(a + k, b + next, b + k, inside);
        }
        const int last = first + (count - 1) * kSides;
        AddFace(hi, last + k, last + next, inside);
    }
}

void NavGeometry::AddSphere(Vec3 center, float radius)
{
    // The extra rings sit at 45 degrees, where height and radius are equal: for radius 1 they lie
    // 0.707 below and above the centre and are 0.707 wide.
    const float s = std::sqrt(0.5f);
    AddStack({{center - Vec3::up() * (radius * s), radius * s},
              {center, radius},
              {center + Vec3::up() * (radius * s), radius * s}},
             Vec3::up(), center - Vec3::up() * radius, center + Vec3::up() * radius);
}

void NavGeometry::AddCapsule(Vec3 a, Vec3 b, float radius)
{
    Vec3 axis = (b - a).normalized();
    // Coinciding ends give no direction, as with a capsule no longer than its width; any unit axis
    // then yields the same kind of sphere.
    if (axis.sqrMagnitude() == 0) axis = Vec3::up();
    const float s = std::sqrt(0.5f);
    AddStack({{a - axis * (radius * s), radius * s},
              {a, radius},
              {b, radius},
              {b + axis * (radius * s), radius * s}},
             axis, a - axis * radius, b + axis * radius);
}

void NavGeometry::AddFloor(Vec3 min, Vec3 max)
{
    const int a = AddVertex({min.x, min.y, min.z});
    const int b = AddVertex({max.x, min.y, min.z});
    const int c = AddVertex({max.x, min.y, max.z});
    const int d = AddVertex({min.x, min.y, max.z});
    // A point one unit under the floor makes both triangles face up. The floor is level at min.y,
    // and max.y is not used.
    const Vec3 below{(min.x + max.x) * 0.5f, min.y - 1, (min.z + max.z) * 0.5f};
    AddFace(a, b, c, below);
    AddFace(a, c, d, below);
}

} // namespace patrol
