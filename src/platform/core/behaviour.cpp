/*
 * Connects a behaviour to the engine and its scheduler. Delayed calls and routines are held by the
 * scheduler, with this object as their owner; calls by name are first resolved to a method through
 * the registered type. Assigning `enabled` goes through the engine so that the callbacks run with
 * the change.
 */
#include "platform/core/behaviour.h"

#include "platform/core/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"

namespace patrol {

EnabledFlag& EnabledFlag::operator=(bool value)
{
    if (value_ == value) return *this;
    // Without an engine or a game object there is nothing to notify, so only the value is stored.
    if (Engine* e = Engine::CurrentOrNull(); e != nullptr && owner_->gameObject() != nullptr)
        e->SetBehaviourEnabled(*owner_, value);
    else
        value_ = value;
    return *this;
}

bool Behaviour::isActiveAndEnabled() const
{
    return live_ && alive();
}

void Behaviour::InvokeMethod(void (Behaviour::*method)(), float seconds)
{
    if (!alive()) return;
    Engine& e = Engine::Current();
    // The due time is absolute: a call made at 10 s with a delay of 2.5 is due at 12.5.
    e.scheduler().AddInvoke(*this, method, e.clock().time() + static_cast<double>(seconds));
}

void Behaviour::Invoke(std::string_view name, float seconds)
{
    const OpInfo* op = type().FindOp(name);
    if (op == nullptr || op->method == nullptr) {
        Log::Write("Trying to Invoke method: " + type().name + "." + std::string(name) +
                   " couldn't be called.");
        return;
    }
    InvokeMethod(op->method, seconds);
}

bool Behaviour::IsInvoking() const
{
    return Engine::Current().scheduler().IsInvoking(*this, nullptr);
}

bool Behaviour::IsInvoking(std::string_view name) const
{
    const OpInfo* op = type().FindOp(name);
    return op != nullptr && op->method != nullptr &&
           Engine::Current().scheduler().IsInvoking(*this, op->method);
}

void Behaviour::CancelInvoke()
{
    // Nothing is removed from the scheduler here; calls made under the old number are void, while
    // later ones carry the new number.
    ++invokeEpoch_;
}

void Behaviour::CancelInvoke(std::string_view name)
{
    const OpInfo* op = type().FindOp(name);
    if (op != nullptr && op->method != nullptr) Engine::Current().scheduler().CancelInvoke(*this, op->method);
}

Coroutine Behaviour::StartCoroutine(Routine routine)
{
    // Release hands over ownership of the routine, so the refusal below must destroy it or its
    // frame would leak.
    RoutineHandle h = routine.Release();
    if (!alive() || !gameObject()->activeInHierarchy()) {
        Log::Write("Coroutine couldn't be started because the the game object '" + gameObject()->name +
                   "' is inactive!");
        h.destroy();
        return {};
    }
    return Engine::Current().scheduler().Start(*this, h);
}

void Behaviour::StopCoroutine(Coroutine c)
{
    Engine::Current().scheduler().Stop(c);
}

void Behaviour::StopAllCoroutines()
{
    Engine::Current().scheduler().StopAll(*this);
}

} // namespace patrol
