#pragma once
// A vehicle's two groups of back lights, lit in turn for `frequency` seconds
// each, the first group first, for as long as the object lives. Lamp i of
// each group switches together; `secondLights` needs at least as many
// entries as `firstLights`, and its extra entries are never touched.
#include "platform/core/behaviour.h"
#include "world/lamp_row.h"

namespace patrol {

class BackLightsEffect final : public Behaviour {
public:
    LampRow firstLights;
    LampRow secondLights;
    float frequency = 0.5f; // seconds each group stays lit

    void Start() override;

    void showFirstLight();
    void showSecondLight();

    static void Describe(TypeBuilder<BackLightsEffect>& t);

private:
    // Both groups lit as `firstOn` says, then the other half of the cycle.
    void Show(bool firstOn);
};

} // namespace patrol
