#pragma once
// A call bound in content to a registered operation of an object or a
// component, with an optional argument:
//   {"target": "@Manager#MainMenu", "call": "toggleExitScreen", "arg": true}
// Buttons' onClick lists and other content-bound events hold these.
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/core/value.h"

#include <string>
#include <vector>

namespace patrol {

struct Binding {
    Ref<Object> target;
    std::string call;
    Value arg; // empty when the operation takes none

    // Runs the call. A missing target, an unknown operation or a wrong
    // argument is a log line naming the binding, never a crash.
    void Invoke() const;
};

// Runs every binding of a list in order.
void InvokeAll(const std::vector<Binding>& bindings);

// In a Value a binding is the list [target, call, arg]; the content loader
// and the driver read and write the object form above.
template <> struct FieldTraits<Binding> {
    static constexpr ValueKind kind = ValueKind::Binding;
    static Value To(const Binding& b);
    static std::string From(Binding& f, const Value& v);
};

} // namespace patrol
