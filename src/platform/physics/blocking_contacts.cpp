#include "platform/physics/blocking_contacts.h"

#include "platform/physics/collision.h"

#include <algorithm>

namespace patrol {
namespace {

// A contact whose normal leans at least this much sideways stands in the way
// (sin of its tilt from straight up: about 17 degrees).
constexpr float kSideContact = 0.3f;
// m/s of drive into a blocking contact still let through after the slide (rounding).
constexpr float kCornerSlack = 1e-3f;

} // namespace

void BlockingContacts::Note(const Collision& collision)
{
    auto known = std::find_if(touching.begin(), touching.end(),
                              [&](const Touching& t) { return t.other == collision.collider; });
    bool level = false;
    for (const ContactPoint& c : collision.contacts) {
        // The normal points from the other side towards the driven body.
        const Vec3 side(c.normal.x, 0.0f, c.normal.z);
        if (side.magnitude() < kSideContact) continue;
        const Vec3 away = side.normalized();
        blockedBy.push_back(away);
        if (known != touching.end())
            known->away = away;
        else
            known = touching.insert(touching.end(), {collision.collider, away});
        level = true;
    }
    if (!level && known != touching.end()) blockedBy.push_back(known->away);
}

void BlockingContacts::Forget(const Collision& collision)
{
    std::erase_if(touching, [&](const Touching& t) { return t.other == collision.collider; });
}

Vec3 BlockingContacts::Unblocked(Vec3 drive) const
{
    for (const Vec3& away : blockedBy) {
        const float into = Vec3::Dot(drive, away);
        if (into < 0.0f) drive = drive - away * into;
    }
    for (const Vec3& away : blockedBy)
        if (Vec3::Dot(drive, away) < -kCornerSlack) return Vec3::zero();
    return drive;
}

} // namespace patrol
