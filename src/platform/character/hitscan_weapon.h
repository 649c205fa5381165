#pragma once
// The policeman's gun: while "Attack" is held (and its holder can act) it
// fires at `fireRate`, each shot an instant ray from the aim camera along its
// view, so it hits what the centre of the view shows. The first collider the
// ray meets within `range` takes the shot (the holder's own colliders and
// triggers are passed through): its rigid body is pushed along the ray, its
// health takes `damage`, and then the game's onHit hooks run with the
// transform the ray hit (the struck rigid body's, else the collider's).
// An audio source on the weapon's object plays at each shot.
//
// The holder's animator is told what a player sees him do, when it declares
// the parameters: `aimParameter` while the fire button holds the gun up, a
// `fireParameter` trigger with each shot.
#include "platform/character/damage.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <functional>
#include <string>
#include <vector>

namespace patrol {

class GameObject;
class Animator;
class LineRenderer;
class ThirdPersonController;
class Transform;

class HitscanWeapon final : public Behaviour {
public:
    Ref<Transform> aimCamera;           // the ray runs from here along its forward; this object when not set
    float range = 100.0f;               // world units
    float fireRate = 0.25f;             // s between shots
    Damage damage;                      // to the health struck
    float impactForce = 100.0f;         // N over one physics step, along the ray
    std::string fireButton = "Attack";  // held to fire
    Ref<LineRenderer> tracer;           // drawn from the weapon to the hit for tracerTime
    float tracerTime = 0.05f;           // s
    Ref<GameObject> muzzleFlash;        // shown for tracerTime with each shot; optional
    std::string aimParameter = "isAim"; // animator bool while the fire button is held
    std::string fireParameter = "isFire"; // animator trigger at each shot

    std::vector<std::function<void(HitscanWeapon&, Transform&)>> onHit;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Fires a shot now unless the last one was less than fireRate ago; true when it fired.
    bool Fire();

    static void Describe(TypeBuilder<HitscanWeapon>& t);

private:
    Ref<ThirdPersonController> holder;
    Ref<Animator> animator; // the holder's
    bool aiming = false;    // what the animator was last told
    float nextFire = 0.0f;  // game time of the earliest next shot
    int shotsFired = 0;

    Routine ShowShot(Vec3 from, Vec3 to);
    void SetAiming(bool value);
};

} // namespace patrol
