/*
 * Four steps form a ring of delayed calls: Start checks the row and calls first(), and each step
 * sets the lamps and schedules its successor, with fourth() leading back to first(). The class
 * stores no step number; the pending call is what carries the position in the cycle.
 */
#include "world/siren_script.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

namespace patrol {

namespace {

constexpr float kStepSeconds = 0.1f;

} // namespace

void SirenScript::Describe(TypeBuilder<SirenScript>& t)
{
    t.Base<Behaviour>()
        .Field<&SirenScript::siren>("siren")
        .Op<&SirenScript::first>("first")
        .Op<&SirenScript::second>("second")
        .Op<&SirenScript::third>("third")
        .Op<&SirenScript::fourth>("fourth");
}

void SirenScript::Start()
{
    CheckLampRow(siren, 4, *gameObject(), "siren");
    first();
}

void SirenScript::first()
{
    Light(true, false, false, false);
    Invoke(&SirenScript::second, kStepSeconds);
}

void SirenScript::second()
{
    Light(true, true, false, false);
    Invoke(&SirenScript::third, kStepSeconds);
}

void SirenScript::third()
{
    Light(false, false, true, false);
    Invoke(&SirenScript::fourth, kStepSeconds);
}

void SirenScript::fourth()
{
    Light(false, false, true, true);
    Invoke(&SirenScript::first, kStepSeconds);
}

void SirenScript::Light(bool l0, bool l1, bool l2, bool l3)
{
    // Each step passes both the on and the off states, so none depends on what the previous one
    // left lit.
    SwitchLamp(siren, 0, l0);
    SwitchLamp(siren, 1, l1);
    SwitchLamp(siren, 2, l2);
    SwitchLamp(siren, 3, l3);
}

} // namespace patrol
