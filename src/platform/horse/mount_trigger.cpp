/*
 * Counts how many colliders of one character are inside, so riderInside clears when the last of
 * them leaves, not the first; the horse reads it on mounting.
 */
#include "platform/horse/mount_trigger.h"

#include "platform/character/third_person_controller.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace patrol {
namespace {

void RunHooks(MountTrigger& zone, Collider& other, const char* name,
              const std::vector<std::function<void(MountTrigger&, Collider&)>>& hooks)
{
    // A copy: a hook may add hooks, or switch this zone off.
    const auto copy = hooks;
    for (const auto& hook : copy) GuardedCall(&zone, name, [&] { hook(zone, other); });
}

} // namespace

void MountTrigger::OnTriggerEnter(Collider& other)
{
    RunHooks(*this, other, "onEnter", onEnter);
    auto* controller = other.gameObject()->GetComponentInParent<ThirdPersonController>();
    if (controller == nullptr) return;
    // A different character takes the zone over and the count starts afresh. Two of his colliders
    // entering give 2, and the first exit leaves 1, so he still stands inside.
    if (riderInside != controller) {
        riderInside = controller;
        riderColliders = 0;
    }
    ++riderColliders;
}

void MountTrigger::OnTriggerExit(Collider& other)
{
    auto* controller = other.gameObject()->GetComponentInParent<ThirdPersonController>();
    // The count drops only for the current rider: for other characters the && stops before the
    // decrement.
    if (controller != nullptr && riderInside == controller && --riderColliders <= 0) {
        riderInside = nullptr;
        riderColliders = 0;
    }
    RunHooks(*this, other, "onExit", onExit);
}

void MountTrigger::Describe(TypeBuilder<MountTrigger>& t)
{
    t.Base<Behaviour>().State<&MountTrigger::riderInside>("riderInside");
}

} // namespace patrol
