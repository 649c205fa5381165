/*
 * Turns a drop in health between two frames into two timed HUD signs. LateUpdate compares the
 * watched health with the value it kept from the last frame, restarts the flash on a drop and,
 * when the attacker is known, has Point turn its position into a bearing and place the pointer.
 * Both signs then run on countdowns, and an image's object is switched only when its state has to
 * change.
 */
#include "platform/character/damage_indicator.h"

#include "platform/character/camera_controller.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <cmath>

namespace patrol {

Health* DamageIndicator::Current() const
{
    if (health) return health.get();
    if (!cameraController || !cameraController->character) return nullptr;
    return cameraController->character->gameObject()->GetComponent<Health>();
}

void DamageIndicator::LateUpdate()
{
    const float dt = Time::deltaTime();
    Health* h = Current();
    // lastHealth belongs to `watched`, so when another Health takes its place this frame only
    // records it, and a lower value there does not pass for a blow. Several blows between two
    // looks count as one drop.
    if (h != nullptr && watched == h && h->currentHealth < lastHealth) {
        flashLeft = flashTime;
        if (h->lastAttacker) Point(h->lastAttacker->transform()->position());
    }
    watched = h;
    lastHealth = h != nullptr ? h->currentHealth : 0.0f;

    // The countdown also runs in the frame of the blow, so a flash first shows with dt already
    // taken off.
    flashLeft = Mathf::Max(flashLeft - dt, 0.0f);
    pointerLeft = Mathf::Max(pointerLeft - dt, 0.0f);
    if (flash) {
        const bool showing = flashLeft > 0.0f && flashTime > 0.0f;
        if (flash->gameObject()->activeSelf() != showing) flash->gameObject()->SetActive(showing);
        // Fades linearly: with flashAlpha 0.25, flashTime 0.4 and 0.1 s left, the alpha is 0.0625.
        // `showing` requires a positive flashTime, which keeps the division from meeting zero.
        flash->color.a = showing ? flashAlpha * flashLeft / flashTime : 0.0f;
    }
    if (pointer && pointer->gameObject()->activeSelf() != (pointerLeft > 0.0f))
        pointer->gameObject()->SetActive(pointerLeft > 0.0f);
}

void DamageIndicator::Point(const Vec3& from)
{
    if (!cameraController) return;
    const Transform& view = *cameraController->transform();
    const Vec3 local = view.InverseTransformDirection(from - view.position());
    if (local.x == 0.0f && local.z == 0.0f) return; // straight above or below: no side to show
    // With x before z the angle is 0 straight ahead and grows clockwise: a blow from the right (x
    // 1, z 0) gives 90, so below sin is 1, cos is 0 and the pointer stands pointerRadius to the
    // right of centre.
    hitBearing = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;
    pointerLeft = pointerTime;
    if (!pointer) return;
    const float a = hitBearing * Mathf::Deg2Rad;
    pointer->x = Canvas::referenceWidth / 2 + std::sin(a) * pointerRadius;
    pointer->y = Canvas::referenceHeight / 2 + std::cos(a) * pointerRadius;
}

void DamageIndicator::Describe(TypeBuilder<DamageIndicator>& t)
{
    t.Base<Behaviour>()
        .Field<&DamageIndicator::cameraController>("cameraController")
        .Field<&DamageIndicator::health>("health")
        .Field<&DamageIndicator::flash>("flash")
        .Field<&DamageIndicator::pointer>("pointer")
        .Field<&DamageIndicator::flashAlpha>("flashAlpha")
        .Field<&DamageIndicator::flashTime>("flashTime")
        .Field<&DamageIndicator::pointerTime>("pointerTime")
        .Field<&DamageIndicator::pointerRadius>("pointerRadius")
        .State<&DamageIndicator::hitBearing>("hitBearing");
}

} // namespace patrol
