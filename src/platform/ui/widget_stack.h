#pragma once
// What the screen shows, in the order it is drawn, and what a finger meets
// at a point of it. The canvases are drawn in sortingOrder (scene order
// among equals), each canvas's widget objects depth-first in scene order (a
// canvas inside a canvas in its own order); over them go the frame's OnGUI
// draws (the screen fades), then the ads on screen (a banner strip at its
// edge, a full-screen ad over everything).
//
// The window paints in this order, and a press, from the window's pointer
// or the driver's `click` and touch commands, goes to the topmost thing at
// its point: a button, a touch control or stick, a slider, a picture, panel
// or OnGUI draw that hides what is under it (at least half opaque), an ad.
// Texts, empty widgets (a look area), faint tints (a fade nearly cleared)
// and pictures whose raycastTarget is off let a press through to what lies
// under them. A press that meets
// an object's own child (a button's icon) is the object's.
#include "platform/core/vec2.h"

#include <string>
#include <vector>

namespace patrol {

class GameObject;
class Widget;

class WidgetStack {
public:
    // The height of a banner strip, in canvas units of the 720-high screen.
    static constexpr float bannerHeight = 50.0f;

    struct Entry {
        GameObject* object; // a widget object on an enabled canvas, shown now
        Widget* rect;       // its first widget: the rectangle it is drawn in
    };
    // Every widget object drawn now, first drawn first.
    static std::vector<Entry> Drawn();

    // What a press at a point meets: the topmost widget object that takes
    // presses there, or something drawn over the canvases (named in
    // `overlay`), or nothing (the world).
    struct Hit {
        GameObject* object = nullptr;
        std::string overlay;
    };
    static Hit At(Vec2 canvasPoint);

    // Why a finger at the centre of `target`'s rectangle would not press it,
    // as the rest of a sentence ("is not on screen", "is covered by ...");
    // empty when the press reaches it.
    static std::string Blocking(const GameObject& target);
    // The same against a list Drawn() made, for several questions about one
    // picture of the screen.
    static std::string Blocking(const std::vector<Entry>& drawn, const GameObject& target);
    // Why a finger could go down nowhere on `area`, a widget that presses
    // pass through (the look area of a touch screen), without meeting
    // something drawn above it: what covers its centre, or that it is not
    // drawn; empty when some part of it is free to touch.
    static std::string Untouchable(const std::vector<Entry>& drawn, const GameObject& area);
    // Why a player would not see `target`, likewise: not drawn, or its
    // centre covered by something drawn above it. An object without a
    // widget of its own (a group of controls) is seen when one of the
    // widgets under it is.
    static std::string Unseen(const GameObject& target);
};

} // namespace patrol
