/*
 * Flashes two rows of lamps in turn. Start settles the period and checks the second row against
 * the first, then showFirstLight and showSecondLight keep scheduling each other.
 */
#include "world/back_lights_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

namespace patrol {

void BackLightsEffect::Describe(TypeBuilder<BackLightsEffect>& t)
{
    t.Base<Behaviour>()
        .Field<&BackLightsEffect::firstLights>("firstLights")
        .Field<&BackLightsEffect::secondLights>("secondLights")
        .Field<&BackLightsEffect::frequency>("frequency")
        .Op<&BackLightsEffect::showFirstLight>("showFirstLight")
        .Op<&BackLightsEffect::showSecondLight>("showSecondLight");
}

void BackLightsEffect::Start()
{
    // Despite its name, frequency is the delay between switches: at 0.5 each row is lit for 0.5 s
    // and a full cycle takes 1 s.
    frequency = SafePeriod(frequency, 0.5f, *gameObject(), "frequency");
    CheckLampRow(secondLights, firstLights.size(), *gameObject(), "secondLights");
    showFirstLight();
}

void BackLightsEffect::showFirstLight()
{
    Show(true);
    Invoke(&BackLightsEffect::showSecondLight, frequency);
}

void BackLightsEffect::showSecondLight()
{
    Show(false);
    Invoke(&BackLightsEffect::showFirstLight, frequency);
}

void BackLightsEffect::Show(bool firstOn)
{
    // The first row's length sets the count for both rows.
    for (std::size_t i = 0; i < firstLights.size(); ++i) {
        SwitchLamp(firstLights, i, firstOn);
        SwitchLamp(secondLights, i, !firstOn);
    }
}

} // namespace patrol
