#pragma once
// What every weapon of the player does to what it strikes, before the game's
// hit hooks run: the health on the struck object (or its nearest ancestor)
// takes the damage, and the rigid body the struck collider moves with is
// pushed.
#include "platform/core/vec3.h"

namespace patrol {

class Collider;
class Transform;
struct Damage;

class WeaponImpact {
public:
    WeaponImpact() = delete;

    // `push` is a force (N) over the next physics step, at world `point`.
    static void Apply(Collider& struck, const Damage& damage, Vec3 push, Vec3 point);
    // Whether the collider belongs to `owner`'s own object tree: a weapon
    // never strikes the one who holds it.
    static bool IsOwn(const Collider& c, const Transform* owner);
};

} // namespace patrol
