#pragma once
// The window's frame loop when the player alone drives the game. On the
// desktop RunFrameLoop runs `frame` until it answers false and returns then.
// In the browser the page's display callback runs `frame` once a refresh and
// RunFrameLoop returns at once, before the first frame, since a page must
// hand control back to the browser between frames; the loop stops when
// `frame` answers false. Either way `frame` owns (through its captures)
// whatever the frames need, as nothing else outlives the call there.
#include <functional>

namespace patrol {

void RunFrameLoop(std::function<bool()> frame);

// True where the loop itself waits for the display between frames (the
// browser), so a frame must not pace itself by sleeping.
bool FramesPacedByLoop();

} // namespace patrol
