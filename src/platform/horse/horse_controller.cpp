#include "platform/horse/horse_controller.h"

#include "platform/anim/animator.h"
#include "platform/app/input.h"
#include "platform/character/third_person_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/horse/mount_trigger.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

void HorseController::Awake()
{
    body = GetComponent<Rigidbody>();
    animator = GetComponent<Animator>();
    if (!mountTrigger) mountTrigger = gameObject()->GetComponentInChildren<MountTrigger>();
}

void HorseController::Update()
{
    if (!isMounted) {
        if (Input::GetButtonDown("Mount")) Mount();
        return;
    }
    // A rider destroyed in the saddle leaves the horse as a dismount would.
    if (!rider || Input::GetButtonDown("Dismount")) {
        Dismount();
        return;
    }
    Ride();
}

void HorseController::Ride()
{
    const float v = Input::GetAxis("Vertical");
    const float h = Input::GetAxis("Horizontal");
    const bool canter = v > canterThreshold;
    const bool walk = !canter && v > 0.05f;
    const bool back = !canter && !walk && v < -0.05f;
    speed = canter ? canterSpeed : walk ? walkSpeed : back ? -backSpeed : 0.0f;
    if (h != 0.0f) transform()->Rotate(Vec3::up(), h * turnSpeed * Time::deltaTime(), Space::World);
    SetGait({walk, canter, back, h != 0.0f && !walk && !canter && !back});
    if (jumpSpeed > 0.0f && Input::GetButtonDown("Jump")) jumpAsked = true;
}

bool HorseController::Grounded() const
{
    // Something within a quarter metre under the hooves (the root, or a body
    // that sits a little above it). The ray starts inside the horse's own
    // colliders, which rays skip.
    RaycastHit hit;
    return Physics::Raycast(transform()->position() + Vec3::up() * 0.5f, -Vec3::up(), hit, 0.75f);
}

void HorseController::FixedUpdate()
{
    if (!isMounted && body && !body->isKinematic) {
        // Parked, it stands on its hooves: whatever pushed it last step (a
        // man walking into its flank) leaves it no glide, and gravity alone
        // moves it.
        body->SetVelocity({0.0f, body->velocity().y, 0.0f});
    } else if (isMounted && body && !body->isKinematic) {
        const Vec3 forward = transform()->forward();
        const Vec3 flat = Vec3(forward.x, 0.0f, forward.z).normalized();
        float up = body->velocity().y;
        const bool jumping = jumpAsked && Grounded();
        jumpAsked = false;
        if (jumping) up = jumpSpeed;
        body->SetVelocity(blocking.Unblocked(flat * speed) + Vec3(0.0f, up, 0.0f));
        if (jumping) {
            SetAirborne(true);
            InvokeAll(onJumped);
        } else if (airborne && ++airSteps > 5 && up <= 0.1f && Grounded()) {
            // A few steps after take-off (the hooves still touch the ground
            // there) the horse has landed once it comes down onto something.
            SetAirborne(false);
        }
    }
    // This step's contacts come in after it.
    blocking.StepDriven();
}

void HorseController::OnCollisionEnter(Collision& collision)
{
    if (Blocks(collision)) blocking.Note(collision);
}

void HorseController::OnCollisionStay(Collision& collision)
{
    if (Blocks(collision)) blocking.Note(collision);
}

// What the horse cannot shove and the solver would not hold it off: static
// colliders (walls, buildings, the barrier's arm), which its bumper meets
// before its body does, and loose bodies at least as heavy as the horse
// (parked cars, containers). A kinematic body (a vehicle on its route, a
// gangster) already holds the horse's body off by itself, as the solver gives
// it no give, and the bumper does not meet one.
bool HorseController::Blocks(const Collision& collision) const
{
    const Rigidbody* other = collision.rigidbody;
    if (other == nullptr) return true;
    return !other->isKinematic && body && other->mass >= body->mass;
}

void HorseController::OnCollisionExit(Collision& collision)
{
    blocking.Forget(collision);
}

void HorseController::Mount()
{
    if (isMounted || !mountTrigger) return;
    ThirdPersonController* candidate = mountTrigger->riderInside.get();
    if (candidate == nullptr) return;
    isMounted = true;
    rider = candidate;

    Transform& t = *candidate->transform();
    riderParent = t.parent();
    candidate->enabled = false;
    if (auto* riderBody = candidate->GetComponent<Rigidbody>()) riderBody->isKinematic = true;
    // His colliders leave the world while he sits: the horse's body would
    // otherwise push against its own rider. This also ends his stay in the
    // mount zone, which runs its exit hooks now.
    riderColliders.clear();
    for (Collider* c : candidate->gameObject()->GetComponentsInChildren<Collider>())
        if (c->enabled) {
            c->enabled = false;
            riderColliders.push_back(c);
        }
    t.SetParent(saddle ? saddle.get() : transform(), false);
    t.SetLocalPosition(Vec3::zero());
    t.SetLocalRotation(Quaternion::identity());
    if (Animator* a = RiderAnimator(riderParameter)) a->SetBool(riderParameter, true);
    if (Animator* a = RiderAnimator(mountParameter)) a->SetTrigger(mountParameter);
    InvokeAll(onMounted);
}

void HorseController::Dismount()
{
    if (!isMounted) return;
    isMounted = false;
    speed = 0.0f;
    jumpAsked = false;
    SetGait({});
    SetAirborne(false);
    if (body && !body->isKinematic) body->SetVelocity({0.0f, body->velocity().y, 0.0f});

    if (ThirdPersonController* r = rider.get()) {
        if (Animator* a = RiderAnimator(riderParameter)) a->SetBool(riderParameter, false);
        if (Animator* a = RiderAnimator(dismountParameter)) a->SetTrigger(dismountParameter);
        Transform& horse = *transform();
        Transform& t = *r->transform();
        const Vec3 at = dismountPoint ? dismountPoint->position() : horse.position() - horse.right() * 1.5f;
        t.SetParent(riderParent.get(), true);
        t.SetPosition(at);
        const Vec3 forward = horse.forward();
        t.SetRotation(Quaternion::LookRotation(Vec3(forward.x, 0.0f, forward.z)));
        for (const Ref<Collider>& c : riderColliders)
            if (c) c->enabled = true;
        if (auto* riderBody = r->GetComponent<Rigidbody>()) riderBody->isKinematic = false;
        r->enabled = true;
    }
    riderColliders.clear();
    rider = nullptr;
    InvokeAll(onDismounted);
}

void HorseController::Tell(const std::string& parameter, bool was, bool now)
{
    if (was == now || parameter.empty()) return;
    if (animator) animator->SetBool(parameter, now);
    if (Animator* a = RiderAnimator(parameter)) a->SetBool(parameter, now);
}

void HorseController::SetGait(Gait g)
{
    Tell(walkParameter, gait.walk, g.walk);
    Tell(canterParameter, gait.canter, g.canter);
    Tell(backParameter, gait.back, g.back);
    Tell(turnParameter, gait.turn, g.turn);
    gait = g;
}

void HorseController::SetAirborne(bool inAir)
{
    Tell(jumpParameter, airborne, inAir);
    airborne = inAir;
    airSteps = 0;
}

Animator* HorseController::RiderAnimator(const std::string& parameter) const
{
    ThirdPersonController* r = rider.get();
    Animator* a = r != nullptr ? r->gameObject()->GetComponentInChildren<Animator>() : nullptr;
    return a != nullptr && a->HasParameter(parameter) ? a : nullptr;
}

void HorseController::Describe(TypeBuilder<HorseController>& t)
{
    t.Base<Behaviour>()
        .Field<&HorseController::saddle>("saddle")
        .Field<&HorseController::dismountPoint>("dismountPoint")
        .Field<&HorseController::mountTrigger>("mountTrigger")
        .Field<&HorseController::walkSpeed>("walkSpeed")
        .Field<&HorseController::canterSpeed>("canterSpeed")
        .Field<&HorseController::backSpeed>("backSpeed")
        .Field<&HorseController::canterThreshold>("canterThreshold")
        .Field<&HorseController::turnSpeed>("turnSpeed")
        .Field<&HorseController::jumpSpeed>("jumpSpeed")
        .Field<&HorseController::walkParameter>("walkParameter")
        .Field<&HorseController::canterParameter>("canterParameter")
        .Field<&HorseController::backParameter>("backParameter")
        .Field<&HorseController::turnParameter>("turnParameter")
        .Field<&HorseController::jumpParameter>("jumpParameter")
        .Field<&HorseController::riderParameter>("riderParameter")
        .Field<&HorseController::mountParameter>("mountParameter")
        .Field<&HorseController::dismountParameter>("dismountParameter")
        .Field<&HorseController::onMounted>("onMounted")
        .Field<&HorseController::onDismounted>("onDismounted")
        .Field<&HorseController::onJumped>("onJumped")
        .State<&HorseController::isMounted>("isMounted")
        .State<&HorseController::rider>("rider")
        .Op<&HorseController::Mount>("Mount")
        .Op<&HorseController::Dismount>("Dismount");
}

} // namespace patrol
