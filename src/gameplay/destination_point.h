#pragma once
// A trigger zone with two roles, chosen by its object's tag. On the horse or
// the player ("Horse", "Player") it catches the fleeing vehicle: while a
// collider tagged "Vehicle" stays inside, the destination fill bar fills;
// when it is full the screen fades and, 1.2 s later, the enemy group that rode
// in the vehicle is released on foot behind a paused dialog. Tagged "water",
// it fails the level once when the player or the horse falls in.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GamePlayManager;
class GameObject;

class DestinationPoint final : public Behaviour {
public:
    Ref<GamePlayManager> gpm; // found at start
    float timer = 0;          // fill of the bar, 0..1

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    // Once per touching pair and physics step: several "Vehicle" colliders
    // inside fill the bar that many times faster.
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The release, by level and mission stage; runs as a delayed call.
    void startScene();

    static void Describe(TypeBuilder<DestinationPoint>& t);

private:
    bool IsCatcher() const;
    // Empties the bar and hides it.
    void ResetBar();
    // Detaches `group` from the vehicle it rode in (it stays where it was
    // carried), stands its men up on the ground at their places beside the
    // vehicle (across it where one's place is taken) and activates it.
    static void Release(const Ref<GameObject>& group);
    static void Hide(const Ref<GameObject>& g);

    bool oneTimeCheck = false;  // the release is triggered; cleared by the rearming rows
    bool oneTimeKilled = false; // the water failure is requested
};

} // namespace patrol
