#pragma once
// Which button a D-pad press moves the focus to. It stays among the buttons
// of the focused one's canvas (a dialog's, a menu's: the cross-promotion's
// corner button or the HUD under a dialog are not stepped onto). Of those,
// the ones in line with it that way (overlapping it across the move, as a
// row or a column) come first, the nearest; failing those, the nearest that
// lies that way at all; failing that, the focus stays. With no focus yet, it
// starts on the button nearest the middle of the screen, where menus and
// dialogs put their main choice. Window points, +y down.
#include "platform/core/vec2.h"

#include <vector>

namespace patrol {

enum class FocusMove { None, Up, Down, Left, Right };

struct FocusRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    int canvas = 0; // buttons of one canvas share it
};

// The index into `buttons` to focus; `current` -1 for no focus. -1 only when there is nothing to focus.
int NextFocus(const std::vector<FocusRect>& buttons, int current, FocusMove move, Vec2 screenMiddle);

} // namespace patrol
