/*
 * Turns SDL game controllers into the game's named buttons, axes and keys. Handle takes events as
 * they come, and EndEvents, meant to follow them, reads the sticks and triggers by polling. A
 * D-pad press switches to focus mode, where moves and A presses queue up for TakeMove and
 * TakePress; a stick or the right trigger switches back. Several pads act as one. A virtual
 * controller, driven by SetVirtual, can be plugged in as well.
 */
#include "platform/desktop/gamepad.h"

#include "platform/app/input_system.h"
#include "platform/app/key_code.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace patrol {
namespace {

constexpr float kDeadZone = 0.2f;    // of a stick's travel, ignored (worn sticks rest off centre)
constexpr float kTriggerDown = 0.5f; // of a trigger's travel, from which it counts as pulled
constexpr float kLookPerSecond =
    90.0f;                             // look axis units a second at full deflection (15 px a frame of mouse)
constexpr float kSteadyAim = 1.0f / 3; // the look's speed while the left trigger is held

} // namespace

Gamepad::~Gamepad()
{
    std::string ignored;
    // The virtual joystick and the pads are closed before the subsystem they belong to is shut
    // down. Its error is ignored, since having none plugged in is normal here.
    UnplugVirtual(ignored);
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepad::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    opened_ = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Add(i);
    return true;
}

void Gamepad::Add(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces the controllers that were there at the start.
    if (std::any_of(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; })) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.push_back({c, id});
}

void Gamepad::Remove(std::int32_t id, InputSystem& input)
{
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    // While another pad remains the shared state is left alone.
    if (!pads_.empty()) return;
    // Nothing it held stays held.
    for (const char* b : {"Attack", "Jump", "Mount", "Dismount", "Switch"}) input.SetButton(b, false);
    input.SetKey(KeyCode::Escape, false);
    // Axes are zeroed only if a stick wrote them last, so a value set by the keys or mouse is
    // kept.
    if (movedAxes_) input.SetAxis("Horizontal", 0), input.SetAxis("Vertical", 0);
    if (lookedAxes_) input.SetAxis("Mouse X", 0), input.SetAxis("Mouse Y", 0);
    movedAxes_ = lookedAxes_ = false;
    attackHeld_ = false;
    focusing_ = false;
}

void Gamepad::Handle(const SDL_Event& event, InputSystem& input)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // In SDL the added event carries a device index, but the removed event an instance id,
        // which is why Add and Remove take different numbers.
        Add(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Remove(event.cdevice.which, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
    default:
        break;
    }
}

void Gamepad::Button(int button, bool down, InputSystem& input)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        // In focus mode A counts as a press for TakePress and B acts as Escape; otherwise they
        // jump, and mount or dismount.
        if (focusing_) {
            if (down) ++presses_;
        } else {
            input.SetButton("Jump", down);
        }
        break;
    case SDL_CONTROLLER_BUTTON_B:
        if (focusing_) {
            input.SetKey(KeyCode::Escape, down);
        } else {
            input.SetButton("Mount", down);
            input.SetButton("Dismount", down);
        }
        break;
    case SDL_CONTROLLER_BUTTON_X:
        input.SetButton("Switch", down);
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        // Holds one name, so a later press replaces one not yet picked up.
        if (down) pressedWidget = "GrenadeButton";
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        if (down) pressedWidget = "RocketButton";
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        if (down) pressedWidget = "UTurnButton";
        break;
    case SDL_CONTROLLER_BUTTON_START:
        (down ? startDown : startUp) = true;
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        input.SetKey(KeyCode::Escape, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        if (!down) break;
        focusing_ = true;
        moves_.push_back(button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? FocusMove::Up
                         : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? FocusMove::Down
                         : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? FocusMove::Left
                                                                     : FocusMove::Right);
        break;
    default:
        break;
    }
}

float Gamepad::Axis(int axis) const
{
    float strongest = 0;
    for (const Pad& p : pads_) {
        // SDL's range is -32768 to 32767, so the lowest value would fall just below -1 without the
        // clamp.
        const float v = std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(
                                            p.controller, static_cast<SDL_GameControllerAxis>(axis))) /
                                            32767.0f);
        if (std::abs(v) > std::abs(strongest)) strongest = v;
    }
    if (std::abs(strongest) <= kDeadZone) return 0;
    // Rescaled so the value grows from 0 at the dead zone's edge to 1 at full travel: 0.6 gives
    // (0.6 - 0.2) / 0.8 = 0.5. Triggers pass through here too, so kTriggerDown is met at 0.6 of
    // raw travel.
    return std::copysign((std::abs(strongest) - kDeadZone) / (1 - kDeadZone), strongest);
}

void Gamepad::EndEvents(InputSystem& input, float seconds)
{
    if (pads_.empty()) return;
    // Sticks write their axes while pushed, and once more to let go: between
    // pushes the keys, the mouse or a script steer.
    const float mx = Axis(SDL_CONTROLLER_AXIS_LEFTX), my = Axis(SDL_CONTROLLER_AXIS_LEFTY);
    const bool moving = mx != 0 || my != 0;
    if (moving || movedAxes_) {
        input.SetAxis("Horizontal", mx);
        input.SetAxis("Vertical", -my); // the stick's y grows downwards
    }
    movedAxes_ = moving;

    const float lx = Axis(SDL_CONTROLLER_AXIS_RIGHTX), ly = Axis(SDL_CONTROLLER_AXIS_RIGHTY);
    const bool looking = lx != 0 || ly != 0;
    if (looking || lookedAxes_) {
        // Squared, for fine aim near the centre and a quick turn at the edge.
        const float steady = Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerDown ? kSteadyAim : 1.0f;
        // Scaling by the frame's time keeps the turning speed independent of the frame rate. At
        // 1/60 s full deflection gives 1.5 units, half gives 0.25 × 1.5 = 0.375, and the left
        // trigger cuts that to 0.125.
        const float k = kLookPerSecond * seconds * steady;
        input.SetAxis("Mouse X", lx * std::abs(lx) * k);
        input.SetAxis("Mouse Y", -ly * std::abs(ly) * k);
    }
    lookedAxes_ = looking;

    const bool attack = Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerDown;
    // Written on a change only, so an idle trigger does not release an Attack held by another
    // device.
    if (attack != attackHeld_) input.SetButton("Attack", attack);
    attackHeld_ = attack;
    if (moving || looking || attack) focusing_ = false;
}

bool Gamepad::PlugVirtual(std::string& error)
{
    if (virtualDevice_ >= 0) return true;
    // A script drives it whether or not the window has the focus (offscreen it never has).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    virtualDevice_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualDevice_ >= 0) virtualJoystick_ = SDL_JoystickOpen(virtualDevice_);
    if (virtualJoystick_ != nullptr) return true;
    // The message is read before the detach, which could replace SDL's last error.
    error = std::string("no stand-in controller: ") + SDL_GetError();
    if (virtualDevice_ >= 0) SDL_JoystickDetachVirtual(virtualDevice_);
    virtualDevice_ = -1;
    return false;
}

bool Gamepad::UnplugVirtual(std::string& error)
{
    if (virtualDevice_ < 0) {
        error = "no stand-in controller is plugged in";
        return false;
    }
    // The handle is closed before its device is detached.
    SDL_JoystickClose(virtualJoystick_);
    SDL_JoystickDetachVirtual(virtualDevice_);
    virtualJoystick_ = nullptr;
    virtualDevice_ = -1;
    return true;
}

bool Gamepad::SetVirtual(const std::string& control, float value, std::string& error)
{
    if (virtualJoystick_ == nullptr) {
        error = "no stand-in controller is plugged in";
        return false;
    }
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(control.c_str());
    const SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(control.c_str());
    // Stays -1 for a name that is neither a button nor an axis, so it ends in the error below.
    // Buttons take any nonzero value as pressed; an axis value of 0.5 becomes 16383.
    int result = -1;
    if (button != SDL_CONTROLLER_BUTTON_INVALID)
        result = SDL_JoystickSetVirtualButton(virtualJoystick_, button, value != 0 ? 1 : 0);
    else if (axis != SDL_CONTROLLER_AXIS_INVALID)
        result = SDL_JoystickSetVirtualAxis(virtualJoystick_, axis,
                                            static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767));
    if (result == 0) return true;
    error = "no controller button or axis " + control;
    return false;
}

FocusMove Gamepad::TakeMove()
{
    // Hands out one move per call, oldest first, so quick presses are not merged.
    if (moves_.empty()) return FocusMove::None;
    const FocusMove m = moves_.front();
    moves_.erase(moves_.begin());
    return m;
}

bool Gamepad::TakePress()
{
    if (presses_ == 0) return false;
    --presses_;
    return true;
}

} // namespace patrol
