#include "platform/character/third_person_controller.h"

#include "platform/anim/animator.h"
#include "platform/app/input.h"
#include "platform/character/camera_controller.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace patrol {
namespace {

// The part of a direction that lies in the ground plane, at unit length (zero
// for a direction straight up or down).
Vec3 Flat(Vec3 v)
{
    return Vec3(v.x, 0.0f, v.z).normalized();
}

// A loose body this many times his weight he cannot shove on foot.
constexpr float kUnshoved = 4.0f;

} // namespace

void ThirdPersonController::Awake()
{
    body = GetComponent<Rigidbody>();
    animator = gameObject()->GetComponentInChildren<Animator>();
    health = GetComponent<Health>();
}

void ThirdPersonController::Start()
{
    ShowWeapon();
}

bool ThirdPersonController::CanAct() const
{
    return isActiveAndEnabled() && !(health && health->isDead);
}

Transform* ThirdPersonController::ViewTransform()
{
    // The camera found by the search is remembered, so the scene is searched only until one
    // follows this character.
    if (cameraTransform) return cameraTransform.get();
    if (!followingCamera)
        for (CameraController* c : FindObjectsOfType<CameraController>())
            if (c->character == transform()) followingCamera = c;
    return followingCamera ? followingCamera->transform() : nullptr;
}

void ThirdPersonController::Update()
{
    if (!CanAct()) {
        move = Vec3::zero();
        SetRunning(false);
        return;
    }
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    const Transform* view = ViewTransform();
    Vec3 forward = view != nullptr ? Flat(view->forward()) : Vec3::forward();
    if (forward.sqrMagnitude() == 0.0f) forward = Flat(view->up()); // a camera looking straight down
    const Vec3 right = Vec3::Cross(Vec3::up(), forward);
    move = Vec3::ClampMagnitude(forward * v + right * h, 1.0f);

    const bool aiming = !aimButton.empty() && Input::GetButton(aimButton);
    if (aiming || move.sqrMagnitude() > 1e-4f) {
        Transform& t = *transform();
        const Vec3 facing = aiming ? forward : Flat(move);
        t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(facing),
                                                turnSpeed * Time::deltaTime()));
    }
    SetRunning(move.sqrMagnitude() > 1e-2f, move.sqrMagnitude() <= 0.25f);

    if (Input::GetButtonDown("Switch")) SwitchWeapon();
}

void ThirdPersonController::FixedUpdate()
{
    if (body && !body->isKinematic) {
        const Vec3 walk = blocking.Unblocked(Vec3(move.x, 0.0f, move.z) * moveSpeed);
        body->SetVelocity({walk.x, body->velocity().y, walk.z});
    }
    // This step's contacts come in after it.
    blocking.StepDriven();
}

// Static colliders and kinematic movers the solver already holds him off;
// only a loose body can be shoved by a walk that comes back every step. One
// about his own weight still goes: each time he meets it again it takes half
// his pace, as a crate he leans on would.
bool ThirdPersonController::Blocks(const Collision& collision) const
{
    const Rigidbody* other = collision.rigidbody;
    return other != nullptr && !other->isKinematic && body && other->mass >= kUnshoved * body->mass;
}

void ThirdPersonController::OnCollisionEnter(Collision& collision)
{
    if (Blocks(collision)) blocking.Note(collision);
}

void ThirdPersonController::OnCollisionStay(Collision& collision)
{
    if (Blocks(collision)) blocking.Note(collision);
}

void ThirdPersonController::OnCollisionExit(Collision& collision)
{
    blocking.Forget(collision);
}

void ThirdPersonController::OnDisable()
{
    // Update no longer runs once disabled, so the stop happens here; a falling body keeps its
    // vertical speed.
    move = Vec3::zero();
    SetRunning(false);
    if (body && !body->isKinematic) body->SetVelocity({0.0f, body->velocity().y, 0.0f});
}

void ThirdPersonController::SwitchWeapon()
{
    if (weapons.empty()) return;
    // With three weapons the index goes 0, 1, 2 and back to 0.
    currentWeapon = (currentWeapon + 1) % static_cast<int>(weapons.size());
    ShowWeapon();
}

void ThirdPersonController::ShowWeapon()
{
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (weapons[i]) weapons[i]->SetActive(i == currentWeapon);
}

void ThirdPersonController::SetRunning(bool value, bool slow)
{
    const bool walk = value && slow;
    if (animator && walk != walking && animator->HasParameter(walkParameter))
        animator->SetBool(walkParameter, walk);
    walking = walk;
    if (value == running) return;
    running = value;
    if (animator) animator->SetBool(runParameter, value);
}

void ThirdPersonController::Describe(TypeBuilder<ThirdPersonController>& t)
{
    t.Base<Behaviour>()
        .Field<&ThirdPersonController::moveSpeed>("moveSpeed")
        .Field<&ThirdPersonController::turnSpeed>("turnSpeed")
        .Field<&ThirdPersonController::cameraTransform>("cameraTransform")
        .Field<&ThirdPersonController::weapons>("weapons")
        .Field<&ThirdPersonController::runParameter>("runParameter")
        .Field<&ThirdPersonController::walkParameter>("walkParameter")
        .Field<&ThirdPersonController::aimButton>("aimButton")
        .State<&ThirdPersonController::currentWeapon>("currentWeapon")
        .Op<&ThirdPersonController::SwitchWeapon>("SwitchWeapon");
}

} // namespace patrol
