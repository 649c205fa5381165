/*
 * Checks that a press counts, then runs the content's bindings, followed by the listeners in the
 * order they were added.
 */
#include "platform/ui/button.h"

#include "platform/core/callback_guard.h"
#include "platform/core/type_registry.h"

namespace patrol {

bool Button::Click()
{
    if (!isActiveAndEnabled() || !interactable) return false;
    // Copies: a handler may rebind, clear or destroy this very button.
    const std::vector<Binding> bindings = onClick;
    // A listener added or removed by a handler changes the next press, not this one.
    const std::vector<std::function<void()>> listeners = onClickListeners;
    InvokeAll(bindings);
    for (const auto& listener : listeners) GuardedCall(this, "onClick", listener);
    return true;
}

void Button::AddListener(std::function<void()> listener)
{
    // Duplicates are kept: a listener added twice runs twice per press.
    onClickListeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners()
{
    onClickListeners.clear();
}

void Button::Describe(TypeBuilder<Button>& t)
{
    t.Base<Widget>()
        .Field<&Button::interactable>("interactable")
        .Field<&Button::onClick>("onClick")
        .Op<&Button::Click>("Click");
}

} // namespace patrol
