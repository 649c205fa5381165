/*
 * Sweeps a sphere forward from its own transform each frame and reports a sighting of the player.
 * The result goes three ways: into the probe's own record of the hit, to the EnemyAI found on or
 * above this object, and into the global alert flag. Nothing here takes a sighting back.
 */
#include "combat/player_detect.h"

#include "combat/enemy_ai.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "state/game_constants.h"

namespace patrol {

void PlayerDetect::Describe(TypeBuilder<PlayerDetect>& t)
{
    t.Base<Behaviour>()
        .Field<&PlayerDetect::sphereRadius>("sphereRadius")
        .Field<&PlayerDetect::maxDistance>("maxDistance")
        .Field<&PlayerDetect::currentHitObject>("currentHitObject")
        .Field<&PlayerDetect::currentHitDistance>("currentHitDistance")
        .State<&PlayerDetect::origin>("origin")
        .State<&PlayerDetect::direction>("direction");
}

void PlayerDetect::Update()
{
    origin = transform()->position();
    direction = transform()->forward();
    RaycastHit hit;
    if (!Physics::SphereCast(origin, sphereRadius, direction, hit, maxDistance)) return;
    // Just the nearest hit is tested, so anything else in front ends the probe here with the
    // previous record kept.
    if (!hit.collider->gameObject()->CompareTag("Player")) return;
    currentHitObject = hit.transform->gameObject();
    currentHitDistance = hit.distance;
    if (EnemyAI* soldier = gameObject()->GetComponentInParent<EnemyAI>()) {
        soldier->changeAnimatorBool("playerDetected", true);
        soldier->playerDetected = true;
    }
    // Outside the branch above, so a probe with no EnemyAI over it still raises the alert.
    GameConstants::isAlert = true;
}

} // namespace patrol
