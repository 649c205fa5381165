#include "platform/character/camera_controller.h"

#include "platform/anim/renderer.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/object_path.h"

#include <cmath>

namespace patrol {
namespace {

// Share of the free way the camera moves back out per second after a pull-in.
constexpr float kEaseOut = 6.0f;
// Below this share of its way free the camera looks at the other shoulder,
// and takes it when that side is freer by this much more.
constexpr float kCrampedShare = 0.6f;
constexpr float kBetterShare = 0.2f;
// World units the camera's ball stops short of what it meets.
constexpr float kSkin = 0.02f;
// The character's own colliders passed on one sweep; more are not expected.
constexpr int kOwnCollidersPassed = 4;
// The overview's side: tried in steps of this many degrees either way from
// the view's own, and kept clear of anything this close behind him at his
// height.
constexpr float kOverviewStep = 30.0f;
constexpr float kOverviewBehind = 4.0f;
// Where he stands across the overview: this share of the way from the
// middle of the view to its left edge.
constexpr float kOverviewAside = 0.75f;

} // namespace

void CameraController::Start()
{
    Place(0.0f);
}

void CameraController::LateUpdate()
{
    if (overlooking_)
        PlaceOverview();
    else
        Place(Time::deltaTime());
}

Vec3 CameraController::OverviewSubject() const
{
    const Transform* target = Target();
    return target == nullptr ? pivot : target->position() + Vec3::up() * (pivotHeight / 2);
}

void CameraController::Overview()
{
    const Vec3 subject = OverviewSubject();
    const auto room = [&](float side) {
        const Vec3 level = Quaternion::Euler(0.0f, side, 0.0f) * Vec3::back();
        const Vec3 out = Quaternion::Euler(overviewPitch, side, 0.0f) * Vec3::back();
        return FreeDistance(subject, level, kOverviewBehind) / kOverviewBehind *
               FreeDistance(subject, out, overviewDistance) / overviewDistance;
    };
    // The first free side from the view's own out, right and left in turn;
    // failing that, the one with the most room.
    overviewYaw = yaw;
    float best = room(yaw);
    for (float turn = kOverviewStep; turn <= 180.0f && best < 1.0f; turn += kOverviewStep)
        for (const float side : {yaw + turn, yaw - turn})
            if (const float r = room(side); r > best) {
                best = r;
                overviewYaw = Mathf::Repeat(side, 360.0f);
            }
    overlooking_ = true;
    PlaceOverview();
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
    pivot = TargetPivot();
    placed = true;
    // The centre line runs through the point `offset` to the side of the
    // pivot (the second leg out to the camera is along the line itself). The side
    // and the room there may change as the view turns: twice settles them.
    for (int i = 0; i < 2; ++i) {
        Place(0.0f);
        const float offset = shoulder * side * shoulderShare;
        const Vec3 to = worldPoint - pivot;
        const float across = std::sqrt(to.x * to.x + to.z * to.z);
        if (across <= std::abs(offset) + 1e-3f) break; // too close to look at from beside it
        yaw = Mathf::Repeat((Mathf::Atan2(to.x, to.z) - std::asin(offset / across)) * Mathf::Rad2Deg, 360.0f);
        const Vec3 through =
            pivot + Vec3::up() * height + Quaternion::Euler(0.0f, yaw, 0.0f) * Vec3::right() * offset;
        const Vec3 view = (worldPoint - through).normalized();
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

float CameraController::FreeDistance(Vec3 from, Vec3 direction, float length) const
{
    const float radius = Mathf::Max(clearance, 0.01f);
    float travelled = 0.0f;
    for (int i = 0; i <= kOwnCollidersPassed; ++i) {
        RaycastHit hit;
        if (!Physics::SphereCast(from + direction * travelled, radius, direction, hit, length - travelled))
            return length;
        travelled += hit.distance;
        // Stopped a hair short: a sweep from a ball that touches a collider
        // would pass through it.
        if (!character || !hit.collider->transform()->IsChildOf(*character))
            return Mathf::Max(travelled - kSkin, 0.0f);
        // His own: the next sweep starts overlapping it, which sweeps pass through.
        travelled += 0.01f;
        if (travelled >= length) return length;
    }
    return travelled;
}

Vec3 CameraController::Eye() const
{
    const Vec3 right = Quaternion::Euler(0.0f, yaw, 0.0f) * Vec3::right();
    return pivot + Vec3::up() * height + right * (side * shoulder * shoulderShare);
}

void CameraController::Place(float dt)
{
    const Vec3 goal = TargetPivot();
    if (!placed || followSpeed <= 0.0f) {
        pivot = goal;
        placed = true;
    } else {
        // Frame-rate independent catch-up: the same share of the gap closes per second.
        pivot = Vec3::Lerp(pivot, goal, 1.0f - std::exp(-followSpeed * dt));
    }
    const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
    const Vec3 right = rotation * Vec3::right();
    const Vec3 back = rotation * Vec3::back();
    // Out to the shoulder first, then back along the view: a wall or the
    // horse behind him shortens the second leg and keeps the first, so the
    // centre line still passes beside him.
    struct Room {
        float across = 0.0f;                            // share of the shoulder offset free
        float behind = 0.0f;                            // share of the distance free beyond it
        float total() const { return across * behind; } // short either way is cramped
    };
    const auto roomFrom = [&](Vec3 at, float s, Vec3 away) {
        Room room{1.0f, 1.0f};
        if (shoulder != 0.0f) {
            room.across = FreeDistance(at, right * s, shoulder) / shoulder;
            at += right * (s * shoulder * room.across);
        }
        if (distance > 0.0f) room.behind = FreeDistance(at, away, distance) / distance;
        return room;
    };
    // The side and the height are chosen from the room straight back at his
    // height, whatever the tilt, so tilting the view never moves them.
    const Vec3 level = Quaternion::Euler(0.0f, yaw, 0.0f) * Vec3::back();
    Room low = roomFrom(pivot, side, level);
    bool moved = false;
    if (shoulder != 0.0f && low.total() < kCrampedShare) {
        const Room other = roomFrom(pivot, -side, level);
        if (other.total() > low.total() + kBetterShare) {
            side = -side;
            low = other;
            moved = true;
        }
    }
    // The shorter the way back at his height, the higher the camera rises
    // (over the horse right behind him), as far as there is room above.
    const float wanted = lift * Mathf::Clamp01(1.0f - low.total() / kCrampedShare);
    const float above = wanted > 0.0f ? FreeDistance(pivot, Vec3::up(), wanted) : 0.0f;
    const float ease = 1.0f - std::exp(-kEaseOut * dt);
    height = dt <= 0.0f ? above : Mathf::Min(Mathf::Lerp(height, above, ease), above);
    const Room room = roomFrom(pivot + Vec3::up() * height, side, back);
    // In at once, so no wall is ever looked through; back out gently. A
    // change of side takes its new place at once.
    const auto follow = [&](float& share, float free) {
        share = moved || dt <= 0.0f || free < share ? free : Mathf::Lerp(share, free, ease);
    };
    follow(shoulderShare, room.across);
    follow(reachShare, room.behind);

    Transform& t = *transform();
    t.SetRotation(rotation);
    t.SetPosition(Eye() + back * (distance * reachShare));
    Fade(Vec3::Distance(t.position(), pivot) < fadeDistance);
}

void CameraController::PlaceOverview()
{
    const Vec3 subject = OverviewSubject();
    const Vec3 back = Quaternion::Euler(overviewPitch, overviewYaw, 0.0f) * Vec3::back();
    // He stands in the free band beside the panel, three quarters of the way
    // from the middle of the view to its left edge, whatever the screen's shape.
    const Camera* lens = GetComponent<Camera>();
    const float halfHeight = (lens != nullptr ? lens->fieldOfView : 60.0f) * 0.5f * Mathf::Deg2Rad;
    const float aside = std::atan(kOverviewAside * std::tan(halfHeight) * Camera::aspect()) * Mathf::Rad2Deg;
    Transform& t = *transform();
    t.SetPosition(subject + back * FreeDistance(subject, back, overviewDistance));
    t.SetRotation(Quaternion::Euler(overviewPitch, overviewYaw + aside, 0.0f));
    Fade(Vec3::Distance(t.position(), subject) < fadeDistance);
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
        .Field<&CameraController::shoulder>("shoulder")
        .Field<&CameraController::clearance>("clearance")
        .Field<&CameraController::lift>("lift")
        .Field<&CameraController::yaw>("yaw")
        .Field<&CameraController::pitch>("pitch")
        .Field<&CameraController::overviewDistance>("overviewDistance")
        .Field<&CameraController::overviewPitch>("overviewPitch")
        .State<&CameraController::overlooking_>("overlooking")
        .Op<&CameraController::LookAtObject>("LookAtObject")
        .Op<&CameraController::Overview>("Overview");
}

} // namespace patrol
