/*
 * Answers game code's input queries by forwarding them to the current engine's InputSystem, with
 * neutral values when there is no engine or no such system. Mouse buttons are translated to key
 * codes and take the same path as keys.
 */
#include "platform/app/input.h"

#include "platform/app/input_system.h"
#include "platform/core/engine.h"

namespace patrol {
namespace {

// Reading never installs the system (a read may come from inside the
// engine's own pass over its systems); an engine nobody reported input to
// simply has nothing pressed.
const InputSystem* Current()
{
    // Looked up on each call and not cached, so a change of engine takes effect with the next
    // read.
    Engine* e = Engine::CurrentOrNull();
    return e != nullptr ? e->GetSystem<InputSystem>() : nullptr;
}

} // namespace

bool Input::GetKeyDown(KeyCode key)
{
    const InputSystem* s = Current();
    return s != nullptr && s->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key)
{
    const InputSystem* s = Current();
    return s != nullptr && s->keyUp(key);
}

bool Input::GetKey(KeyCode key)
{
    const InputSystem* s = Current();
    return s != nullptr && s->key(key);
}

bool Input::GetButtonDown(std::string_view name)
{
    const InputSystem* s = Current();
    return s != nullptr && s->buttonDown(name);
}

bool Input::GetButton(std::string_view name)
{
    const InputSystem* s = Current();
    return s != nullptr && s->button(name);
}

bool Input::GetButtonUp(std::string_view name)
{
    const InputSystem* s = Current();
    return s != nullptr && s->buttonUp(name);
}

float Input::GetAxis(std::string_view name)
{
    const InputSystem* s = Current();
    // The flag asks for eased keys; GetAxisRaw passes false and is otherwise the same.
    return s != nullptr ? s->axis(name, true) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name)
{
    const InputSystem* s = Current();
    return s != nullptr ? s->axis(name, false) : 0.0f;
}

bool Input::GetMouseButton(int button)
{
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button)
{
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button)
{
    return GetKeyUp(MouseButtonKey(button));
}

Vec2 Input::mousePosition()
{
    const InputSystem* s = Current();
    // This fallback reads the same as a pointer at the lower-left corner, so it cannot tell a
    // caller that no position is known.
    return s != nullptr ? s->mousePosition() : Vec2::zero();
}

} // namespace patrol
