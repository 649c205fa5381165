#pragma once
// A pressable widget. Content binds its presses to registered operations
// (onClick, run in order); game code may add listeners of its own, which run
// after the content's bindings. A press counts only while the button is
// enabled, active in the hierarchy and interactable.
#include "platform/core/binding.h"
#include "platform/ui/widget.h"

#include <functional>
#include <vector>

namespace patrol {

class Button : public Widget {
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // Presses the button: true when it counted and its bindings and listeners ran.
    bool Click();
    void AddListener(std::function<void()> listener);
    // Removes the listeners added in code; the content's bindings stay.
    void RemoveAllListeners();

    static void Describe(TypeBuilder<Button>& t);

private:
    std::vector<std::function<void()>> onClickListeners;
};

} // namespace patrol
