#pragma once
// A diagnostic: writes "Screen Enabled" when its object is shown and
// "Screen Disabled" when it is hidden, so a log tells when a panel came and
// went.
#include "platform/core/behaviour.h"

namespace patrol {

class MyTest final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<MyTest>& t);
};

} // namespace patrol
