/*
 * Joins the camera's and the player's look settings into one scale and one sign.
 */
#include "platform/character/look_input.h"

#include "platform/app/input.h"
#include "platform/character/look_settings.h"
#include "platform/core/time.h"

namespace patrol {

Vec2 LookInput(float sensitivity, bool invertY)
{
    if (Time::timeScale() == 0.0f) return {0.0f, 0.0f};
    const float x = Input::GetAxis("Mouse X");
    const float y = Input::GetAxis("Mouse Y");
    const float s = sensitivity * LookSettings::sensitivity();
    // One invert flag flips the pitch, two cancel out: with y 2 and s 1.5, neither or both give
    // -3, one alone gives 3.
    return {x * s, (invertY != LookSettings::invert() ? y : -y) * s};
}

} // namespace patrol
