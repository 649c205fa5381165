/*
 * Collects reported input as raw values and publishes it to readers once per PollInput, so answers
 * stay the same between polls. Each key or button queues its changes and shows at most one per
 * poll, which keeps a quick tap visible. Arrow and WASD keys also feed an eased value that stands
 * in for the first two axes when no value is held.
 */
#include "platform/app/input_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

#include <cmath>

namespace patrol {
namespace {

// The position in this list is the index into the axis arrays, so kHorizontal and kVertical must
// match it.
constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                           "Mouse ScrollWheel"};
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

int AxisIndex(std::string_view name)
{
    for (int i = 0; i < static_cast<int>(std::size(kAxisNames)); ++i)
        if (kAxisNames[i] == name) return i;
    return -1;
}

} // namespace

void InputSystem::Control::Set(bool down)
{
    if (down == raw) return;
    raw = down;
    // Counts changes not yet shown, at most two. A press and release between polls gives 2: down
    // on one poll, up on the next. A further press cancels the release and gives 1, so the control
    // goes down and stays held.
    unseen = unseen == 2 ? 1 : unseen + 1;
}

void InputSystem::Control::Poll()
{
    // Cleared on every poll, so an edge lasts until the next one.
    wentDown = wentUp = false;
    if (unseen == 0) return;
    --unseen;
    held = !held;
    (held ? wentDown : wentUp) = true;
}

InputSystem& InputSystem::Of(Engine& engine)
{
    if (auto* existing = engine.GetSystem<InputSystem>()) return *existing;
    // The engine takes ownership; the reference returned is to its instance.
    return engine.AddSystem(std::make_unique<InputSystem>());
}

void InputSystem::SetKey(KeyCode key, bool down)
{
    const int k = static_cast<int>(key);
    if (key == KeyCode::None || k < 0 || k >= kKeyCodeCount) return;
    keys_[k].Set(down);
}

void InputSystem::SetButton(std::string_view name, bool down)
{
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Control{}).first;
    it->second.Set(down);
}

bool InputSystem::SetAxis(std::string_view name, float value)
{
    const int i = AxisIndex(name);
    if (i < 0 || !std::isfinite(value)) return false;
    // Stays in force until set again, since polling copies it without clearing; whoever reports a
    // movement must also report the return to 0.
    rawAxes_[i] = value;
    return true;
}

void InputSystem::SetMouseButton(int button, bool down)
{
    SetKey(MouseButtonKey(button), down);
}

void InputSystem::SetMousePosition(Vec2 position)
{
    rawMousePosition_ = position;
}

void InputSystem::PollInput()
{
    // Controls are polled before the easing below, because KeyAxis reads their held state.
    for (Control& k : keys_) k.Poll();
    for (auto& [name, b] : buttons_) b.Poll();
    axes_ = rawAxes_;
    mousePosition_ = rawMousePosition_;
    // Real time: the hand on the key does not stop with the game.
    const float step = Time::unscaledDeltaTime() / kKeyRampSeconds;
    for (int i : {kHorizontal, kVertical}) {
        const float keys = KeyAxis(i);
        float& eased = easedKeys_[static_cast<std::size_t>(i)];
        // Let go, or the other way: back to the middle at once.
        if (keys == 0.0f || eased * keys < 0.0f) eased = 0.0f;
        // With a frame a quarter of the ramp long, a held key reads 0.25, 0.5, 0.75, then 1.
        // Reversing from 1 restarts at 0 and gives -0.25 in the same poll.
        eased = Mathf::MoveTowards(eased, keys, step);
    }
}

const InputSystem::Control* InputSystem::FindKey(KeyCode key) const
{
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount ? &keys_[k] : nullptr;
}

const InputSystem::Control* InputSystem::FindButton(std::string_view name) const
{
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool InputSystem::key(KeyCode key) const
{
    const Control* c = FindKey(key);
    return c != nullptr && c->held;
}

bool InputSystem::keyDown(KeyCode key) const
{
    const Control* c = FindKey(key);
    return c != nullptr && c->wentDown;
}

bool InputSystem::keyUp(KeyCode key) const
{
    const Control* c = FindKey(key);
    return c != nullptr && c->wentUp;
}

bool InputSystem::button(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->held;
}

bool InputSystem::buttonDown(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->wentDown;
}

bool InputSystem::buttonUp(std::string_view name) const
{
    const Control* c = FindButton(name);
    return c != nullptr && c->wentUp;
}

float InputSystem::KeyAxis(KeyCode positive, KeyCode positiveAlt, KeyCode negative, KeyCode negativeAlt) const
{
    const bool plus = key(positive) || key(positiveAlt);
    const bool minus = key(negative) || key(negativeAlt);
    // Opposite keys held together give 0, which also resets the easing.
    return static_cast<float>(plus) - static_cast<float>(minus);
}

float InputSystem::KeyAxis(int axis) const
{
    if (axis == kHorizontal) return KeyAxis(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    // Any index but kHorizontal is taken as vertical, so callers must pass one of those two.
    return KeyAxis(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
}

float InputSystem::axis(std::string_view name, bool eased) const
{
    const int i = AxisIndex(name);
    if (i < 0) {
        // The insertion succeeds only the first time, so a misspelt name read every frame logs one
        // line.
        if (unknownAxes_.emplace(name).second)
            Log::Write("Input Axis " + std::string(name) + " is not setup.");
        return 0.0f;
    }
    // A held value wins; without one the arrow keys and WASD steer.
    if (axes_[i] != 0.0f) return axes_[i];
    if (i != kHorizontal && i != kVertical) return 0.0f;
    return eased ? easedKeys_[static_cast<std::size_t>(i)] : KeyAxis(i);
}

} // namespace patrol
