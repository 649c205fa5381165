#include "platform/touch/auto_rotator.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace patrol {

void AutoRotator::Update()
{
    const float dt = Time::deltaTime();
    Transform& t = *transform();
    t.Translate(movementSpeed * dt, Space::Self);
    t.Rotate(rotationSpeed * dt, Space::Self);
}

void AutoRotator::Describe(TypeBuilder<AutoRotator>& t)
{
    t.Base<Behaviour>()
        .Field<&AutoRotator::rotationSpeed>("rotationSpeed")
        .Field<&AutoRotator::movementSpeed>("movementSpeed");
}

} // namespace patrol
