#pragma once
// A rectangle in screen pixels for immediate-mode drawing: (x, y) is the
// top-left corner, +y down, as GUI code measures the screen.
namespace patrol {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(Rect, Rect) = default;
};

} // namespace patrol
