#pragma once
// The rideable horse. Standing in its mount zone, the policeman mounts with
// "Mount": he sits in the saddle, his own controller rests, and the horse
// carries him. Riding, "Vertical" drives the horse (forward past
// canterThreshold canters, less walks, back steps back) and "Horizontal"
// turns it; "Dismount" sets him down beside the horse on his own feet.
//
// The horse is a dynamic rigid body with frozen rotation, like the rider on
// foot: riding sets its horizontal velocity each physics step and turns its
// transform. It collides as a body: the drive leaves out whatever part of it
// would run into something the horse cannot shove (a wall, a vehicle, a car
// or container at least as heavy as the horse, the closed barrier), as the
// last step's contacts of its own colliders and of the bodies it carries (the
// rider's bumper) show, so it stops against them or slides along them;
// lighter things (barrels, crates) it pushes out of its way. Unridden it
// stands its ground: its drive holds it still, so a man walking into a
// parked horse stops against it rather than shoving it off. onMounted runs
// once the rider is in the saddle and onDismounted once he stands again;
// content binds them to the game's operations (the camera and overlay switch).
//
// The rider's animator follows: `riderParameter` holds while he sits in the
// saddle, `mountParameter` and `dismountParameter` are raised as he gets on
// and off (his climb plays while he already sits), and the horse's gait
// parameters are set on him as on the horse, for a rider's motion at each
// gait. A rider whose animator does not declare one is not told it.
//
// With a jumpSpeed above 0, "Jump" lifts a ridden horse that stands on
// something (a low fence or a hay bale can be cleared at a canter); onJumped
// runs as it leaves the ground, for the effects content hangs on a jump.
//
// The animator on the horse is told the gait by bools: walkParameter,
// canterParameter, backParameter (stepping back), turnParameter (turning on
// the spot) and jumpParameter (from take-off until it stands on something
// again). A parameter named "" is not told.
#include "platform/core/behaviour.h"
#include "platform/core/binding.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"
#include "platform/physics/blocking_contacts.h"

#include <string>
#include <vector>

namespace patrol {

class Animator;
class Collider;
struct Collision;
class MountTrigger;
class Rigidbody;
class ThirdPersonController;
class Transform;

class HorseController final : public Behaviour {
public:
    Ref<Transform> saddle;          // where the rider sits; the horse itself when not set
    Ref<Transform> dismountPoint;   // where he steps down; at his left when not set
    Ref<MountTrigger> mountTrigger; // the mount zone; found among the children when not set
    float walkSpeed = 2.5f;         // world units per second
    float canterSpeed = 9.0f;       // world units per second
    float backSpeed = 1.5f;         // world units per second, stepping back
    float canterThreshold = 0.6f;   // forward deflection from which the horse canters
    float turnSpeed = 90.0f;        // degrees per second at full deflection
    float jumpSpeed = 0.0f;         // upward speed of a jump, world units per second; 0: no jumping
    std::string walkParameter = "isWalk";
    std::string canterParameter = "isCanter";
    std::string backParameter = "isBack";
    std::string turnParameter = "isTurn";
    std::string jumpParameter = "isJump";
    std::string riderParameter = "isRiding";      // the rider's animator bool while he sits
    std::string mountParameter = "isMount";       // the rider's animator trigger as he mounts
    std::string dismountParameter = "isDismount"; // the rider's animator trigger as he dismounts
    std::vector<Binding> onMounted;
    std::vector<Binding> onDismounted;
    std::vector<Binding> onJumped;

    // Run-time state: whether he rides, and who.
    bool isMounted = false;
    Ref<ThirdPersonController> rider;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionStay(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

    // Takes on the rider standing in the mount zone; nothing when none does.
    void Mount();
    void Dismount();

    static void Describe(TypeBuilder<HorseController>& t);

private:
    Ref<Rigidbody> body;
    Ref<Animator> animator;
    Ref<Transform> riderParent;                // where the rider hung in the scene before he mounted
    std::vector<Ref<Collider>> riderColliders; // switched off while he rides
    float speed = 0.0f;                        // world units per second along the horse's forward
    // The gait the animator was last told.
    struct Gait {
        bool walk = false, canter = false, back = false, turn = false;
    };
    Gait gait;
    bool jumpAsked = false; // "Jump" went down this frame; the next physics step lifts the horse
    bool airborne = false;  // from a jump's take-off until it lands
    int airSteps = 0;       // physics steps since the take-off
    // What the drive must not run into, as the last step's contacts showed.
    BlockingContacts blocking;

    bool Grounded() const;
    bool Blocks(const Collision& collision) const;

    void Ride();
    void SetGait(Gait g);
    void SetAirborne(bool inAir);
    void Tell(const std::string& parameter, bool was, bool now);
    // The rider's animator, when it declares `parameter`.
    Animator* RiderAnimator(const std::string& parameter) const;
};

} // namespace patrol
