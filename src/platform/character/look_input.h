#pragma once
// The player's look for this frame, in degrees: the look axes ("Mouse X",
// "Mouse Y") times a sensitivity, as a turn about up (x, positive turns
// right) and a change of pitch (y, positive looks down: moving up looks up
// unless inverted), with the player's look settings on top
// (look_settings.h). The window, the touch look area and the driver all
// hold these axes. While the game is paused nothing is looked at, so a
// swipe on a dialog leaves the view where it was.
#include "platform/core/vec2.h"

namespace patrol {

Vec2 LookInput(float sensitivity, bool invertY);

} // namespace patrol
