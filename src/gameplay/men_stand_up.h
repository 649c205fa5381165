#pragma once
// Men let out among the world: a group of soldiers that a vehicle carried,
// released at its side or switched on where they wait for the next stage.
#include "platform/core/transform.h"

namespace patrol {

// The men get out of a vehicle that may lean or pitch, caught perhaps with
// the horse right where they step out: each man of `group` stands upright,
// on the ground, at his place beside `vehicle` (null for none), or at the
// same place across it when something else (the horse, the player, a prop)
// stands on his own.
void StandUpClear(Transform& group, const Transform* vehicle);

} // namespace patrol
