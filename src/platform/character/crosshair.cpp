/*
 * On each OnGUI pass, casts a ray from the active camera along its view and publishes the first
 * hit that is not the followed character's own as the target, which also picks the image's colour.
 * The hit marker runs beside this on a timer: ShowHit starts it on the enabled crosshairs, and
 * OnGUI ends it.
 */
#include "platform/character/crosshair.h"

#include "platform/character/camera_controller.h"
#include "platform/character/weapon_impact.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace patrol {

void Crosshair::Awake()
{
    if (!image) image = GetComponent<Image>();
}

const Transform* Crosshair::ActiveCamera() const
{
    // List order decides when several cameras are active.
    for (const Ref<Transform>& c : cameras)
        if (c && c->gameObject()->activeInHierarchy()) return c.get();
    return nullptr;
}

void Crosshair::ShowHit()
{
    for (Crosshair* c : FindObjectsOfType<Crosshair>())
        if (c->isActiveAndEnabled()) c->MarkHit();
}

void Crosshair::MarkHit()
{
    // Another hit while the marker shows restarts its time from now rather than adding to it.
    hitShownUntil = Time::time() + hitMarkerTime;
    if (hitMarker) hitMarker->SetActive(true);
}

void Crosshair::OnGUI()
{
    const Transform* view = ActiveCamera();
    if (image) image->enabled = view != nullptr;
    if (hitMarker && hitMarker->activeSelf() && (view == nullptr || Time::time() >= hitShownUntil))
        hitMarker->SetActive(false);
    // Cleared before the early return, so losing the view leaves no stale target; aimPoint keeps
    // its last value then.
    target = nullptr;
    onTarget = false;
    if (view == nullptr) return;

    // The camera orbits the one it follows, so the centre line passes
    // through him (or his horse and him on it): those are not aimed at.
    const CameraController* follow = view->gameObject()->GetComponent<CameraController>();
    // Null when the camera has no controller or follows nobody; no hit is then passed over.
    const Transform* own = follow && follow->character ? follow->character->root() : nullptr;
    const Vec3 origin = view->position();
    const Vec3 direction = view->forward();
    // Stands when nothing is hit: the point at full range.
    aimPoint = origin + direction * range;
    // Stopping at the first foreign hit relies on the hits coming nearest first.
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, range)) {
        if (own != nullptr && WeaponImpact::IsOwn(*hit.collider, own)) continue;
        aimPoint = hit.point;
        target = hit.collider->gameObject();
        const std::string& tag = target->tag;
        // An object without a listed tag still becomes the target; only onTarget and the colour
        // differ.
        onTarget = std::find(targetTags.begin(), targetTags.end(), tag) != targetTags.end();
        break;
    }
    if (image) image->color = onTarget ? onTargetColor : color;
}

void Crosshair::Describe(TypeBuilder<Crosshair>& t)
{
    t.Base<Behaviour>()
        .Field<&Crosshair::image>("image")
        .Field<&Crosshair::cameras>("cameras")
        .Field<&Crosshair::range>("range")
        .Field<&Crosshair::targetTags>("targetTags")
        .Field<&Crosshair::color>("color")
        .Field<&Crosshair::onTargetColor>("onTargetColor")
        .Field<&Crosshair::hitMarker>("hitMarker")
        .Field<&Crosshair::hitMarkerTime>("hitMarkerTime")
        .State<&Crosshair::target>("target")
        .State<&Crosshair::aimPoint>("aimPoint")
        .State<&Crosshair::onTarget>("onTarget")
        .Op<&Crosshair::MarkHit>("MarkHit");
}

} // namespace patrol
