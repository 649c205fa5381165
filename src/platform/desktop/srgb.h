#pragma once
// Content gives colours as they look on screen (sRGB); the window lights in
// linear light.
#include "platform/core/color.h"

#include <cmath>

namespace patrol {

inline float LinearFromSrgb(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Alpha is left as it is.
inline Color LinearFromSrgb(Color c)
{
    return {LinearFromSrgb(c.r), LinearFromSrgb(c.g), LinearFromSrgb(c.b), c.a};
}

} // namespace patrol
