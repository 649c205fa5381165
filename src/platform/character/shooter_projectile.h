#pragma once
// A bullet in flight: it flies along its forward at `speed` and, each
// physics step, sweeps the stretch it covers for colliders (so a fast bullet
// never skips a thin one). The first solid collider in its way that is
// neither its shooter's nor below an object of its ignore list takes the
// hit: its rigid body is pushed along the flight, the health on the struck
// object takes `damage`, the game's onHit hooks run with the struck
// collider's object and this bullet (its damage value with it), and the
// bullet is destroyed. Unspent, it is destroyed `lifetime` seconds after it
// starts.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <functional>
#include <vector>

namespace patrol {

class ShooterProjectile final : public Behaviour {
public:
    int damage = 10;                         // health points it carries
    float speed = 80.0f;                     // world units per second
    float lifetime = 3.0f;                   // s before an unspent bullet is removed
    float impactForce = 50.0f;               // N over one physics step, along the flight
    Ref<GameObject> shooter;                 // never struck, nor anything below it
    std::vector<Ref<GameObject>> ignoreList; // never struck, nor anything below them

    std::vector<std::function<void(ShooterProjectile&, GameObject&)>> onHit;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<ShooterProjectile>& t);

private:
    bool spent = false;

    bool Ignores(const Collider& c) const;
};

} // namespace patrol
