/*
 * Runs operations named in content and converts bindings to and from a three-item list. Invoke
 * resolves the name against the target's registered type on each call, so a bad binding shows up
 * when it is run, not when it is read.
 */
#include "platform/core/binding.h"

#include "platform/core/log.h"
#include "platform/core/callback_guard.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void Binding::Invoke() const
{
    Object* o = target.get();
    if (o == nullptr) {
        Log::Write("Binding \"" + call + "\" has no target");
        return;
    }
    const TypeInfo* type = nullptr;
    if (auto* c = dynamic_cast<Component*>(o))
        type = &c->type();
    else
        type = TypeRegistry::Get().Find("GameObject");
    // A game object is not a component and carries no type() here, so its type was looked up by
    // name.
    const OpInfo* op = type != nullptr ? type->FindOp(call) : nullptr;
    if (op == nullptr) {
        Log::Write("Binding: " + (type ? type->name : std::string("?")) + " has no operation \"" + call +
                   "\"");
        return;
    }
    const Behaviour* b = dynamic_cast<const Behaviour*>(o);
    // An exception is caught and logged here, so InvokeAll still reaches the bindings after this
    // one.
    GuardedCall(b, call.c_str(), [&] { op->call(o, arg); });
}

void InvokeAll(const std::vector<Binding>& bindings)
{
    for (const Binding& b : bindings) b.Invoke();
}

Value FieldTraits<Binding>::To(const Binding& b)
{
    return ValueList{Value(b.target.get()), Value(b.call), b.arg};
}

std::string FieldTraits<Binding>::From(Binding& f, const Value& v)
{
    auto list = v.get<ValueList>();
    if (list == nullptr || list->size() != 3) return "expects a binding {target, call, arg}";
    auto target = (*list)[0].get<Object*>();
    auto call = (*list)[1].get<std::string>();
    if (call == nullptr) return "expects the name of an operation in \"call\"";
    // The target may be empty, but the call name may not; it is checked before `f` is touched, so
    // a refused value leaves the binding unchanged.
    f.target = target != nullptr ? *target : nullptr;
    f.call = *call;
    f.arg = (*list)[2];
    return "";
}

} // namespace patrol
