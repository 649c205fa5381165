#pragma once
// What stands in the way of a body whose controller drives it by setting its
// velocity each physics step (the rider's horse, the policeman on foot). The
// solver alone would let such a drive shove whatever it meets, however heavy:
// the velocity comes back every step. The controller notes the contacts of
// what it must not shove as they come in after a step, and the next step
// drives along them only, so the body stops against them or slides along
// them.
#include "platform/core/vec3.h"

#include <vector>

namespace patrol {

class Collider;
struct Collision;

class BlockingContacts {
public:
    // A contact with something that blocks the drive (OnCollisionEnter/Stay).
    // Contacts that lean less than about 17 degrees from straight up (ground
    // and roofs underfoot) hold the body up and take nothing from the drive.
    void Note(const Collision& collision);
    // The collider no longer touches (OnCollisionExit).
    void Forget(const Collision& collision);
    // The drive less its parts into the blocking contacts; in a corner, where
    // taking one part away runs into another, nothing.
    Vec3 Unblocked(Vec3 drive) const;
    // After the drive went out: the next step's contacts come in fresh.
    void StepDriven() { blockedBy.clear(); }

private:
    // Level directions away from what blocks, as the last step's contacts
    // left them.
    std::vector<Vec3> blockedBy;
    // The last level direction away from each blocking collider still
    // touched. A thin bar a body has sunk into can show a contact that points
    // up or down; the side it was met from still holds the body.
    struct Touching {
        const Collider* other;
        Vec3 away;
    };
    std::vector<Touching> touching;
};

} // namespace patrol
