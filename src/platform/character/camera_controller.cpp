/*
 * Orbits a camera around a smoothed pivot that follows a target. Rotate and LookAt change yaw and
 * pitch, and Place turns these into a position and rotation: it moves the pivot, casts a ray
 * backwards to stay in front of walls, then hides the followed model if the camera ends up too
 * close. LateUpdate runs Place with the frame's time; Start and LookAt run it with zero.
 */
#include "platform/character/camera_controller.h"

#include "platform/anim/renderer.h"
#include "platform/core/log.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/object_path.h"

#include <cmath>

namespace patrol {
namespace {

// World units the camera keeps in front of a wall it is pulled in by.
constexpr float kWallMargin = 0.2f;

} // namespace

void CameraController::Start()
{
    Place(0.0f);
}

void CameraController::LateUpdate()
{
    Place(Time::deltaTime());
}

// A dead character's deathAnchor comes first, then anchor, then the character itself. Health is
// looked up on each call, so the switch happens on the first placement after isDead is set.
Transform* CameraController::Target() const
{
    if (character) {
        const Health* health = character->gameObject()->GetComponent<Health>();
        if (health != nullptr && health->isDead && deathAnchor) return deathAnchor.get();
    }
    if (anchor) return anchor.get();
    return character.get();
}

Vec3 CameraController::TargetPivot() const
{
    const Transform* target = Target();
    // With no target the present pivot is returned, so the camera stays where it is instead of
    // jumping to the origin.
    return target == nullptr ? pivot : target->position() + Vec3::up() * pivotHeight;
}

void CameraController::Rotate(float yawDegrees, float pitchDegrees)
{
    // Yaw wraps, so 350 plus 20 becomes 10, while pitch stops at its limits.
    yaw = Mathf::Repeat(yaw + yawDegrees, 360.0f);
    pitch = Mathf::Clamp(pitch + pitchDegrees, minPitch, maxPitch);
}

void CameraController::LookAt(Vec3 worldPoint)
{
    // The pivot jumps to its goal first because the angles are measured from it; the closing Place
    // with zero time then has no gap left to close.
    pivot = TargetPivot();
    placed = true;
    const Vec3 view = (worldPoint - pivot).normalized();
    // A point exactly at the pivot gives no direction, so the old angles are kept.
    if (view.sqrMagnitude() > 0.0f) {
        yaw = Mathf::Repeat(Mathf::Atan2(view.x, view.z) * Mathf::Rad2Deg, 360.0f);
        // Positive pitch looks down, hence -view.y. The inner clamp keeps rounding just past 1
        // from making asin return NaN.
        pitch =
            Mathf::Clamp(std::asin(Mathf::Clamp(-view.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, minPitch, maxPitch);
    }
    Place(0.0f);
}

void CameraController::LookAtObject(std::string path)
{
    GameObject* target = FindByPath(path);
    if (target == nullptr) {
        Log::Write("CameraController: no object at " + path);
        return;
    }
    // The centre of the collider's bounds is preferred, since an object's own position may lie at
    // its edge, such as at the feet.
    const Collider* body = target->GetComponentInChildren<Collider>();
    LookAt(body != nullptr ? body->bounds().center() : target->transform()->position());
}

void CameraController::Place(float dt)
{
    const Vec3 goal = TargetPivot();
    // The first placement snaps, as there is no earlier pivot to ease from; a followSpeed of 0 or
    // less snaps each time. Otherwise, speed 5 over 0.1 s closes 1 - exp(-0.5), about 39% of the
    // gap, and zero time closes none.
    if (!placed || followSpeed <= 0.0f) {
        pivot = goal;
        placed = true;
    } else {
        // Frame-rate independent catch-up: the same share of the gap closes per second.
        pivot = Vec3::Lerp(pivot, goal, 1.0f - std::exp(-followSpeed * dt));
    }
    const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
    const Vec3 back = rotation * Vec3::back();
    float reach = distance;
    // Takes the first hit that is not part of the character and stops, so it relies on RaycastAll
    // listing hits from near to far.
    for (const RaycastHit& hit : Physics::RaycastAll(pivot, back, distance)) {
        if (character && hit.collider->transform()->IsChildOf(*character)) continue;
        // A wall 3 units away leaves a reach of 2.8; one at 0.1 gives 0, not a camera in front of
        // the pivot.
        reach = Mathf::Max(hit.distance - kWallMargin, 0.0f);
        break;
    }
    Transform& t = *transform();
    t.SetRotation(rotation);
    t.SetPosition(pivot + back * reach);
    // Measured after the wall has shortened the reach, so backing into a wall can hide the model
    // too.
    Fade(Vec3::Distance(t.position(), pivot) < fadeDistance);
}

void CameraController::Fade(bool hide)
{
    // A non-empty faded list means the model is hidden now, so a request for the present state
    // ends here.
    if (hide == !faded.empty()) return;
    if (!hide) {
        // The references are checked because a renderer may have been destroyed while hidden.
        for (const Ref<Renderer>& r : faded)
            if (r) r->enabled = true;
        faded.clear();
        return;
    }
    if (!fadeTransform) return;
    for (Renderer* r : fadeTransform->gameObject()->GetComponentsInChildren<Renderer>())
        if (r->enabled) {
            // Only renderers that were enabled are recorded, so those switched off elsewhere stay
            // off when the list is restored.
            r->enabled = false;
            faded.push_back(r);
        }
}

void CameraController::Describe(TypeBuilder<CameraController>& t)
{
    t.Base<Behaviour>()
        .Field<&CameraController::character>("character")
        .Field<&CameraController::anchor>("anchor")
        .Field<&CameraController::fadeTransform>("fadeTransform")
        .Field<&CameraController::deathAnchor>("deathAnchor")
        .Field<&CameraController::distance>("distance")
        .Field<&CameraController::pivotHeight>("pivotHeight")
        .Field<&CameraController::followSpeed>("followSpeed")
        .Field<&CameraController::minPitch>("minPitch")
        .Field<&CameraController::maxPitch>("maxPitch")
        .Field<&CameraController::fadeDistance>("fadeDistance")
        .Field<&CameraController::yaw>("yaw")
        .Field<&CameraController::pitch>("pitch")
        .Op<&CameraController::LookAtObject>("LookAtObject");
}

} // namespace patrol
