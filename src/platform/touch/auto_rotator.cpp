#include "platform/touch/auto_rotator.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

#include <cstring>

namespace patrol {

void AutoRotator::Update()
{
    const float dt = Time::deltaTime();
    Transform& t = *transform();
    // Most rotators only spin (wheels) or only slide: a zero part is skipped,
    // which saves the trigonometry and keeps a still position from drifting
    // through the round trip to world space and back.
    const Vec3 zero{0, 0, 0};
    if (!(movementSpeed == zero)) t.Translate(movementSpeed * dt, Space::Self);
    if (rotationSpeed == zero) return;
    const Vec3 angles = rotationSpeed * dt;
    if (!hasTurn_ || std::memcmp(&angles, &lastAngles_, sizeof angles) != 0) {
        lastAngles_ = angles;
        lastTurn_ = Quaternion::Euler(angles);
        hasTurn_ = true;
    }
    // A turn about its own axes, as Rotate(angles, Space::Self) makes it.
    t.SetLocalRotation(t.localRotation() * lastTurn_);
}

void AutoRotator::Describe(TypeBuilder<AutoRotator>& t)
{
    t.Base<Behaviour>()
        .Field<&AutoRotator::rotationSpeed>("rotationSpeed")
        .Field<&AutoRotator::movementSpeed>("movementSpeed");
}

} // namespace patrol
