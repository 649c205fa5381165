/*
 * Keeps the look sensitivity within its limits.
 */
#include "platform/character/look_settings.h"

#include "platform/core/mathf.h"

#include <cmath>

namespace patrol {

void LookSettings::SetSensitivity(float factor)
{
    // NaN has no place in a range, so it becomes the neutral factor 1.
    sensitivity_ = std::isnan(factor) ? 1.0f : Mathf::Clamp(factor, minSensitivity, maxSensitivity);
}

} // namespace patrol
