#pragma once
// How a renderer's surface looks: a colour and an optional texture name.
#include "platform/core/color.h"

#include <string>

namespace patrol {

struct Material {
    std::string name;
    Color color = Color::white();
    std::string texture; // empty: plain colour
};

} // namespace patrol
