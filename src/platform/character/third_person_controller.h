#pragma once
// The policeman on foot. The "Horizontal" and "Vertical" axes move him over
// the ground relative to the camera's view (up on the stick walks away from
// the camera), turning him to face where he goes; "Switch" goes down to make
// the next of his weapons the one in hand. While `aimButton` is held he
// turns to face the camera's view instead (walking then steps sideways or
// back), so the stick swings and the gun points where the camera looks.
//
// He is a dynamic rigid body with its rotation frozen, on a capsule: gravity
// keeps him on the ground and the physics world stops him at walls and
// props, so movement only sets the body's horizontal velocity each physics
// step (the vertical part stays with gravity). A loose body many times his
// weight (a horse, a parked car) he stops against, as against a wall: that
// part of his walk is left out while he touches it, which would otherwise
// shove it along. Lighter things (barrels, crates) he pushes aside. The
// rider's seat on the horse disables this controller and makes the body
// kinematic while he rides.
//
// The camera whose view steers him is `cameraTransform`; while that is not
// set, the camera controller that follows him is used.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"
#include "platform/physics/blocking_contacts.h"

#include <string>
#include <vector>

namespace patrol {

class Animator;
class CameraController;
struct Collision;
class GameObject;
class Health;
class Rigidbody;
class Transform;

class ThirdPersonController final : public Behaviour {
public:
    float moveSpeed = 4.0f;               // world units per second at full deflection
    float turnSpeed = 720.0f;             // degrees per second towards the direction of travel
    Ref<Transform> cameraTransform;       // the view the axes are read against
    std::vector<Ref<GameObject>> weapons; // one is active at a time; "Switch" goes to the next
    std::string runParameter = "isRun";   // animator bool while moving
    std::string walkParameter =
        "isWalk";                     // animator bool while moving at half speed or less (told when declared)
    std::string aimButton = "Attack"; // held, he faces the view; empty for never

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionStay(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

    // Makes the next weapon of the list the one in hand.
    void SwitchWeapon();
    // Enabled, active and not dead: what weapons ask before they fire.
    bool CanAct() const;

    static void Describe(TypeBuilder<ThirdPersonController>& t);

private:
    Ref<Rigidbody> body;
    Ref<Animator> animator;
    Ref<Health> health;
    Ref<CameraController> followingCamera;
    Vec3 move;             // world direction of travel, length 0..1
    int currentWeapon = 0; // index into weapons
    bool running = false;
    bool walking = false;
    BlockingContacts blocking; // what his walk must not shove, as the last step's contacts showed

    Transform* ViewTransform();
    bool Blocks(const Collision& collision) const;
    void ShowWeapon();
    void SetRunning(bool value, bool slow = false);
};

} // namespace patrol
