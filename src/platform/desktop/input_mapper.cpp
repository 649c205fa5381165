/*
 * Turns SDL keyboard and mouse events into the keys, buttons and axes the game reads. Handle
 * applies keys and buttons at once but only adds up mouse motion and wheel steps; EndEvents, run
 * after the frame's events, writes those sums to the look axes and clears them. The public flags
 * and the widget name are only ever set here, so whoever reads them has to clear them.
 */
#include "platform/desktop/input_mapper.h"

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"

#include <SDL.h>

namespace patrol {
namespace {

constexpr float kLookPerPixel = 0.1f; // axis units per pixel of motion

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// KeyCode must keep each run in SDL's order: SDLK_d lies 3 past SDLK_a and gives KeyCode::A + 3. A
// key not listed gives None, which Handle does not pass on.
KeyCode KeyOf(SDL_Keycode k)
{
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    default:
        return KeyCode::None;
    }
}

} // namespace

void InputMapper::Handle(const SDL_Event& event, InputSystem& input, int screenHeight)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.repeat != 0) return; // a held key went down once
        const SDL_Keycode k = event.key.keysym.sym;
        // Escape leaves before SetKey because the window decides what it means; in this mapper
        // only Backspace sets the Escape key code.
        if (k == SDLK_ESCAPE) {
            (down ? escapeDown : escapeUp) = true;
            break;
        }
        if (const KeyCode code = KeyOf(k); code != KeyCode::None) input.SetKey(code, down);
        switch (k) {
        case SDLK_BACKSPACE:
            input.SetKey(KeyCode::Escape, down); // the back key
            break;
        case SDLK_e:
            input.SetButton("Mount", down);
            input.SetButton("Dismount", down);
            break;
        case SDLK_q:
            input.SetButton("Switch", down);
            break;
        case SDLK_SPACE:
            input.SetButton("Jump", down);
            break;
        case SDLK_g:
            if (down) pressedWidget = "GrenadeButton";
            break;
        case SDLK_r:
            if (down) pressedWidget = "RocketButton";
            break;
        case SDLK_F3:
            if (down) overlayToggled = true;
            break;
        default:
            break;
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Any button but the left and the right counts as 2, the side buttons like the middle one.
        const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                           : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
        input.SetMouseButton(button, down);
        if (button == 0) input.SetButton("Attack", down);
        if (button == 1) {
            looking_ = down;
            // Captured while looking: motion keeps coming at the window's edge.
            SDL_SetRelativeMouseMode(down ? SDL_TRUE : SDL_FALSE);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        // SDL counts y down from the top and the game counts it up from the bottom: in a window
        // 600 high, y = 100 becomes 500.
        input.SetMousePosition(
            {static_cast<float>(event.motion.x), static_cast<float>(screenHeight - event.motion.y)});
        if (looking_) {
            motionX_ += static_cast<float>(event.motion.xrel);
            // Subtracted for the same reason: moving the mouse up gives a negative yrel and must
            // raise the look.
            motionY_ -= static_cast<float>(event.motion.yrel);
        }
        break;
    case SDL_MOUSEWHEEL:
        wheel_ += static_cast<float>(event.wheel.y) * 0.1f;
        break;
    default:
        break;
    }
}

void InputMapper::EndEvents(InputSystem& input)
{
    // The mouse writes the look axes only while it moves, and once more to
    // let go: between its moves a script or the autopilot may hold them.
    const bool moved = motionX_ != 0 || motionY_ != 0 || wheel_ != 0;
    if (moved || mouseHeld_) {
        // Motion of 12 pixels to the right gives 1.2; the next still frame writes 0 once, and
        // further still frames write nothing.
        input.SetAxis("Mouse X", motionX_ * kLookPerPixel);
        input.SetAxis("Mouse Y", motionY_ * kLookPerPixel);
        input.SetAxis("Mouse ScrollWheel", wheel_);
    }
    mouseHeld_ = moved;
    motionX_ = motionY_ = wheel_ = 0;
}

} // namespace patrol
