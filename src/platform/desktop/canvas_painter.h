#pragma once
// Paints the canvases over the world with Dear ImGui's draw lists: every
// widget at its rect on the 1280 × 720 canvas, scaled uniformly to the
// window and centred (bars fill the rest): images in their colour (runtime
// pictures as textures) with their fill amount, sliders, buttons with hover,
// press and disabled looks, texts with their size and alignment. Canvases
// are drawn in sortingOrder, widgets in scene order, the order WidgetStack
// gives. Then the OnGUI draws of the frame (screen fades) go over everything.
//
// The pointers: the mouse and each finger on a touch screen go to the
// control they went down on (PointerRouter), several fingers at once: a
// press goes to what WidgetStack finds topmost at its point, as the driver's
// presses do, so a control covered by a panel, a fade or an ad is not
// pressed. A press on a control is the control's, not the game's. A button's
// click is the one the driver's `click` makes (Button::Click), sent when the
// press is let go over the same button; the on-screen touch buttons are held
// while pressed, the movement stick follows a drag, and a finger on the free
// screen drags the look area.
//
// A gamepad's focus: one of the buttons shown (and not covered by a panel
// drawn over it) carries a bright frame, and can be clicked as a press
// would.
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/desktop/focus_navigation.h"
#include "platform/touch/pointer_router.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace patrol {

class Behaviour;
class Button;
class PointerArrow;
struct Texture;

class CanvasPainter {
public:
    CanvasPainter();
    ~CanvasPainter(); // with the window's OpenGL context still current

    // Paints the frame's canvases into a window of `width` × `height` points.
    void Paint(float width, float height);

    // Window points (+y down). Down answers whether a widget took the press.
    bool PointerDown(PointerId pointer, Vec2 point);
    void PointerMove(PointerId pointer, Vec2 point);
    // Whether the press being let go was a widget's.
    bool PointerUp(PointerId pointer, Vec2 point);
    // Clicks (or taps, for a touch button) the active on-screen control on
    // the object called `name`; false when none is shown.
    bool PressNamed(const std::string& name);

    // The buttons a gamepad's focus can land on, as last painted: shown,
    // interactable and under no image drawn after them; with their rects
    // in window points and their canvases.
    std::vector<Button*> FocusableButtons(std::vector<FocusRect>& rects) const;
    void SetFocus(Button* button);
    Button* focus() const;
    // Clicks the focused button; false when there is none.
    bool ClickFocused();

    // Canvas units for a window point, and back.
    Vec2 ToCanvas(Vec2 point) const;
    Vec2 FromCanvas(Vec2 canvas) const;

private:
    struct Hit {
        float left, top, right, bottom; // window points
        Ref<Behaviour> target;          // a Button, TouchButton or VirtualStick
        bool covered = false;           // an image drawn later lies over its centre
        int canvas = 0;                 // which canvas of the frame, in painting order
    };
    void PaintCanvasTree(class GameObject& root, bool isRoot);
    void PaintObject(class GameObject& g);
    void PaintArrow(const PointerArrow& arrow);
    void PaintGuiCommands(float width, float height);
    unsigned TextureFor(const std::shared_ptr<const Texture>& texture);
    // The content's picture of that name (sprites/NAME.png), read once;
    // null when there is none, which is logged once.
    std::shared_ptr<const Texture> ContentSprite(const std::string& name);

    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    float screenHeight_ = 720;
    Vec2 pointer_{-1, -1};  // the mouse, for the hover looks (fingers hover nowhere)
    std::vector<Hit> hits_; // this frame's, topmost last
    std::vector<Hit> lastHits_;
    PointerRouter pointers_;
    Ref<Button> focus_;
    int canvasIndex_ = 0; // of the canvas being painted
    // Runtime pictures uploaded once each, by texture identity.
    struct Uploaded {
        std::weak_ptr<const Texture> owner;
        unsigned id = 0;
    };
    std::unordered_map<const Texture*, Uploaded> textures_;
    std::vector<unsigned> scratch_; // OnGUI textures of the frame being drawn
    std::unordered_map<std::string, std::shared_ptr<const Texture>> contentSprites_;
};

} // namespace patrol
