#pragma once
// A traffic vehicle that stops for what it must not run into. The vehicle's
// object carries the tag "traffic", a trigger volume ahead of it, a
// SplineMover on its road and this behaviour. The policeman, the horse, an
// enemy, or a traffic vehicle that is itself standing, entering the volume
// stops the vehicle; it moves on 5 s after a person leaves the volume, or
// 3 s after a moving vehicle ahead has driven out of it. So a queue forms
// behind a vehicle the horse blocks and drains one car after another once the
// road is clear. While the vehicle stands, its wheels and other auto-rotators
// stand too.
//
// Only what enters the vehicle's own volume counts: when this vehicle's body
// lies in someone else's trigger volume (the car behind reaching its own
// volume into it, the horse's mount zone), that volume is a trigger and is
// ignored, or a car would stop for the standing car behind it and the two
// would wait on each other for ever.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GameObject;

class Traffic final : public Behaviour {
public:
    bool isStopped = false; // standing because of this behaviour; read by the vehicles behind

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // A delayed call of the exit handler: moves on if what it looked at is
    // still a person, or a vehicle that is moving. Whether anything is still
    // inside the volume is not checked; a vanished `otherObj` keeps it standing.
    void resumeMove();

    static void Describe(TypeBuilder<Traffic>& t);

private:
    void Stop(GameObject& o);
    void Resume();
    void SetAutoRotators(bool on);
    // "Player", "Horse" or "Enemy".
    static bool IsPerson(const GameObject& o);
    // Tagged "traffic" and standing; a vehicle without Traffic is not.
    static bool IsStoppedVehicle(const GameObject& o);
    static bool IsMovingVehicle(const GameObject& o);

    Ref<GameObject> otherObj; // what stopped the vehicle, or whose exit scheduled the latest resume
};

} // namespace patrol
