#pragma once
// Immediate-mode drawing for OnGUI: behaviours draw textures over the whole
// frame (screen fades) each time the engine asks them to paint. Only the
// paint pass (the second of the frame's two OnGUI passes) records anything;
// the layout pass draws nothing, so a behaviour may simply draw in every
// pass. What the current frame painted is kept as a list of commands, in call
// order: the window draws it over the world and the widgets, and tests read
// it headless. Main thread only.
#include "platform/core/color.h"
#include "platform/net/texture.h"
#include "platform/ui/rect.h"

#include <vector>

namespace patrol {

struct GuiDrawCommand {
    Rect rect;       // screen pixels, top-left origin
    Texture texture; // a copy, as it was when drawn
    Color color;     // GUI::color at the call: multiplies the texture
};

class GUI {
public:
    // Tint of the draws that follow; white until changed.
    static Color color;

    // Stretches the texture over the rectangle. A texture without pixels
    // draws nothing.
    static void DrawTexture(Rect rect, const Texture& texture);

    // The commands painted during the current frame (empty when it painted
    // nothing, or before any frame).
    static const std::vector<GuiDrawCommand>& DrawnThisFrame();
};

} // namespace patrol
