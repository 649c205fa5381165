#pragma once
// The zone round the horse where the policeman can mount: a trigger collider
// on a child of the horse. It keeps track of the rider standing in it (the
// character controller whose colliders are inside), which is who the horse
// takes on when "Mount" goes down.
//
// onEnter and onExit are where the game hooks its own rules (it shows its
// mount button while the player stands here); they run for every collider
// that enters or leaves, each guarded: onEnter before the zone's own
// tracking, onExit after it, so an exit hook sees whether the rider still
// stands in the zone (a soldier walking out past him leaves him there).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <functional>
#include <vector>

namespace patrol {

class ThirdPersonController;

class MountTrigger final : public Behaviour {
public:
    std::vector<std::function<void(MountTrigger&, Collider&)>> onEnter;
    std::vector<std::function<void(MountTrigger&, Collider&)>> onExit;

    // Run-time state: the rider standing in the zone now, or null.
    Ref<ThirdPersonController> riderInside;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeBuilder<MountTrigger>& t);

private:
    int riderColliders = 0; // the rider's colliders inside the zone
};

} // namespace patrol
